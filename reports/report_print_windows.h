#pragma once

#include "print/print_driver_window.h"
#include "reports/built_in_reports.h"
#include "reports/user_defined_report.h"

namespace qorvel::reports {

class ReportBands;

// The status window of a report run: "Print Status" with Cancel (asking "Cancel
// Report Printing?") or "Preview Status" with Stop, ending with the report's own
// final status and an Ok button.
class ReportPrintWindow : public print::PrintDriverWindow {
    Q_OBJECT
public:
    using PrintDriverWindow::PrintDriverWindow;

protected:
    QString cancelQuestion() const override { return QStringLiteral("Cancel Report Printing?"); }
    QString finalFormat(Outcome outcome) const override;
};

// The four built-in reports.
class TBuiltInReportPrint : public ReportPrintWindow {
    Q_OBJECT
public:
    TBuiltInReportPrint(Mode mode, Dataset& table, const BuiltInReportOptions& options, print::PrinterDevice& device,
                        QWidget* parent = nullptr);

private:
    BuiltInReportJob job_;
};

// A user-defined report, from bands already loaded.
class TUserDefinedReportPrint : public ReportPrintWindow {
    Q_OBJECT
public:
    TUserDefinedReportPrint(Mode mode, Dataset& table, ReportBands& bands, bool oneRecordPerPage,
                            print::PrinterDevice& device, QWidget* parent = nullptr);

private:
    UserDefinedReportJob job_;
};

}  // namespace qorvel::reports
