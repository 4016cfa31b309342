#pragma once

#include <QString>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::reports {

// ADAPTER until print jobs apart from windows arrive in print/: the same shape, so
// that the report drivers become print::PrintJob and this file goes.

// What a job asks between units of work.
class JobControl {
public:
    virtual ~JobControl() = default;
    // Keeps a window live or shows progress; false: stop drawing.
    virtual bool carryOn() = 0;
};

// One report run's drawing, apart from any window: the status window runs it on the
// printer or the recorder, a batch command into a PDF file, tests on a recording.
class ReportJob {
public:
    virtual ~ReportJob() = default;
    // The spooled job's name, also that of the proposed PDF file.
    virtual QString title() const { return QStringLiteral("Qorvel"); }
    virtual void beforePrint(print::TBaseReport&) {}
    virtual void print(print::TBaseReport& report, JobControl& control) = 0;
};

}  // namespace qorvel::reports
