#pragma once

// INTERIM ADAPTER: the widget-free print job interface comes to print/ with the
// "room for the wings" refactor (print/print_job.h, same names and members). Until
// then the label job is written against this copy; once that header exists, this
// file goes and label_job.h includes print/print_job.h instead.

#include "print/base_report.h"

#include <QString>
#include <exception>

namespace qorvel::print {

// What a job asks between units of work (a label, a record, a page).
class JobControl {
public:
    virtual ~JobControl() = default;
    // Lets a window stay live or a terminal show progress; false: stop drawing
    // (the print was cancelled or the preview stopped).
    virtual bool carryOn() = 0;
};

// One print run's drawing, apart from any window.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QString title() const = 0;
    virtual void beforePrint(TBaseReport&) {}
    virtual void print(TBaseReport& report, JobControl& control) = 0;
};

// Runs the job on the canvas; an error raised while drawing ends the job (its text in
// *error) and the canvas discards the output. True when the job ran to its end.
inline bool runPrintJob(PrintJob& job, TBaseReport& canvas, JobControl& control, QString* error = nullptr) {
    canvas.Title = job.title();
    canvas.OnPrintPage = nullptr;
    canvas.OnAfterPrint = nullptr;
    canvas.OnPrintHeader = nullptr;
    canvas.OnPrintFooter = nullptr;
    canvas.OnNewPage = nullptr;
    canvas.OnNewColumn = nullptr;
    canvas.OnBeforePrint = [&job](TBaseReport& r) { job.beforePrint(r); };
    canvas.OnPrint = [&job, &control](TBaseReport& r) { job.print(r, control); };
    try {
        return canvas.Execute();
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        if (error)
            *error = QStringLiteral("An unknown error stopped the job.");
    }
    return false;
}

}  // namespace qorvel::print
