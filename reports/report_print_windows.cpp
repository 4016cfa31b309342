#include "reports/report_print_windows.h"

namespace qorvel::reports {

QString ReportPrintWindow::finalFormat(Outcome outcome) const {
    const bool printing = mode() == Mode::Print;
    switch (outcome) {
    case Outcome::Completed:
        return printing ? QStringLiteral("\rReport Print Completed!") : QStringLiteral("\rReport Preview Ready!");
    case Outcome::Canceled:
        return printing ? QStringLiteral("\rReport Print Canceled!") : QStringLiteral("\rReport Preview Canceled!");
    case Outcome::Stopped: return QStringLiteral("\rPreview Stopped at page %p!");
    case Outcome::Failed:
        return printing ? QStringLiteral("\rReport Print Failed!") : QStringLiteral("\rReport Preview Failed!");
    case Outcome::Running: break;
    }
    return {};
}

// The window keeps the job it runs; it only holds on to it until it shows.
TBuiltInReportPrint::TBuiltInReportPrint(Mode mode, Dataset& table, const BuiltInReportOptions& options,
                                         print::PrinterDevice& device, QWidget* parent)
    : ReportPrintWindow(mode, job_, device, parent), job_(table, options) {}

TUserDefinedReportPrint::TUserDefinedReportPrint(Mode mode, Dataset& table, ReportBands& bands, bool oneRecordPerPage,
                                                 print::PrinterDevice& device, QWidget* parent)
    : ReportPrintWindow(mode, job_, device, parent), job_(table, bands, oneRecordPerPage) {}

}  // namespace qorvel::reports
