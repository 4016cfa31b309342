#include "reports/report_print_windows.h"

#include <QElapsedTimer>

namespace qorvel::reports {

namespace {

// Between records: the stop or cancel is looked at every time, the window is let
// live every few milliseconds (a pass through the event loop for each of a hundred
// thousand records would cost more than the drawing).
class WindowControl final : public JobControl {
public:
    explicit WindowControl(print::PrintDriverWindow& window) : window_(window) { clock_.start(); }
    bool carryOn() override {
        if (clock_.elapsed() >= 20) {
            window_.pump();
            clock_.restart();
        }
        return !window_.shouldEnd();
    }

private:
    print::PrintDriverWindow& window_;
    QElapsedTimer clock_;
};

}  // namespace

ReportPrintWindow::ReportPrintWindow(Mode mode, ReportJob& job, QWidget* parent)
    : PrintDriverWindow(mode, parent), job_(job) {}

void ReportPrintWindow::print(print::TBaseReport& report) {
    WindowControl control(*this);
    job_.print(report, control);
}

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

TBuiltInReportPrint::TBuiltInReportPrint(Mode mode, Dataset& table, const BuiltInReportOptions& options,
                                         QWidget* parent)
    : ReportPrintWindow(mode, job_, parent), job_(table, options) {}

TUserDefinedReportPrint::TUserDefinedReportPrint(Mode mode, Dataset& table, ReportBands& bands, bool oneRecordPerPage,
                                                 QWidget* parent)
    : ReportPrintWindow(mode, job_, parent), job_(table, bands, oneRecordPerPage) {}

}  // namespace qorvel::reports
