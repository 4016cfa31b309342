#include "reports/report_dispatch.h"

#include "data/dialog_service.h"
#include "layout/layout_filer.h"
#include "print/preview_form.h"
#include "print/run_preview.h"
#include "reports/report_layout_file.h"
#include "reports/report_print_windows.h"
#include "reports/report_run.h"

namespace qorvel::reports {

namespace {

// Sets the run up; false (the user told why) when it cannot start.
bool startRun(ReportRun& run, const QString& keyName) {
    if (Status st = run.start(); !st) {
        dialogs().error(st.message());
        return false;
    }
    if (run.startedOutOfRange())
        dialogs().information(ReportRun::kOutOfRange);
    if (const QString leftOut = leftOutMessage(run.leftOut(), keyName); !leftOut.isEmpty())
        dialogs().information(leftOut);
    return true;
}

// Shows the status window and, after a preview that was not cancelled, its pages.
void showRun(ReportPrintWindow& window, const print::TBaseReport& dialogCanvas, QWidget* parent) {
    window.report().FirstPage = dialogCanvas.FirstPage;
    window.report().LastPage = dialogCanvas.LastPage;
    print::showRunThenPreview(window, QStringLiteral("Preview Report"), print::PreviewModel::kPageWidth, parent);
}

}  // namespace

void DoPrintBuiltIns(Dataset& table, const RecordScope& scope, const BuiltInReportOptions& options, RunMode mode,
                     print::TBaseReport& dialogCanvas, QWidget* parent) {
    const BuiltInReport& report = builtInReports()[size_t(std::clamp(options.report, 0, 3))];
    ReportRun run(table, scope, {report.orderTag, report.skipsBelowZero});
    if (!startRun(run, report.keyName))
        return;
    TBuiltInReportPrint window(mode, table, options, dialogCanvas.device(), parent);
    showRun(window, dialogCanvas, parent);
}

void DoPrintUserDefined(Dataset& table, const RecordScope& scope, const QString& layoutPath, bool oneRecordPerPage,
                        RunMode mode, print::TBaseReport& dialogCanvas, QWidget* parent) {
    ReportBands bands;
    layout::LayoutReadNotes notes;
    if (Status st = bands.load(layoutPath, &notes); !st) {
        dialogs().error(st.message());
        return;
    }
    if (!notes.empty())
        dialogs().message(QStringLiteral("Warning"), notes.message(), MessageIcon::Warning);
    // Told before the run starts rather than by a status window that fails.
    setPaperFromReport(dialogCanvas, bands.settings);
    dialogCanvas.ResetPrinterMetrics();
    if (Status st = checkBandsFit(bands.settings, dialogCanvas.PageHeight()); !st) {
        dialogs().error(st.message());
        return;
    }
    ReportRun run(table, scope, {});
    if (!startRun(run, {}))
        return;
    TUserDefinedReportPrint window(mode, table, bands, oneRecordPerPage, dialogCanvas.device(), parent);
    showRun(window, dialogCanvas, parent);
}

}  // namespace qorvel::reports
