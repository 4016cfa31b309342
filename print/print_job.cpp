#include "print_job.h"

#include "print/base_report.h"

#include <exception>

namespace qorvel::print {

Status runPrintJob(PrintJob& job, TBaseReport& canvas, JobControl& control) {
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
        return Status::Error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Status::Error(QStringLiteral("An unknown error stopped the job."));
    }
}

}  // namespace qorvel::print
