#include "reports/report_dispatch.h"

#include "data/dialog_service.h"
#include "layout/layout_filer.h"
#include "print/preview_form.h"
#include "reports/report_layout_file.h"
#include "reports/report_print_windows.h"
#include "reports/report_run.h"

namespace qorvel::reports {

namespace {

void tellStart(const ReportRun& run, const QString& keyName) {
    if (run.startedOutOfRange())
        dialogs().information(ReportRun::kOutOfRange);
    if (const QString leftOut = leftOutMessage(run.leftOut(), keyName); !leftOut.isEmpty())
        dialogs().information(leftOut);
}

// Shows the status window and, after a preview that was not cancelled, its pages.
void showRun(ReportPrintWindow& window, const print::TBaseReport& dialogCanvas, QWidget* parent) {
    window.report().FirstPage = dialogCanvas.FirstPage;
    window.report().LastPage = dialogCanvas.LastPage;
    dialogs().showWindow(window);
    if (!window.previewReady())
        return;
    print::TPreviewForm preview(window.recording(), print::PreviewModel::kPageWidth, parent);
    preview.setWindowTitle(QStringLiteral("Preview Report"));
    dialogs().showWindow(preview);
}

}  // namespace

void DoPrintBuiltIns(Dataset& table, const ReportScope& scope, const BuiltInReportOptions& options, RunMode mode,
                     const print::TBaseReport& dialogCanvas, QWidget* parent) {
    const BuiltInReport& report = builtInReports()[size_t(std::clamp(options.report, 0, 3))];
    ReportRun run(table, scope, {report.orderTag, report.skipsBelowZero});
    if (engine::Status st = run.start(); !st) {
        dialogs().error(QString::fromStdString(st.message()));
        return;
    }
    tellStart(run, report.keyName);
    TBuiltInReportPrint window(mode, table, options, parent);
    showRun(window, dialogCanvas, parent);
}

void DoPrintUserDefined(Dataset& table, const ReportScope& scope, const QString& layoutPath, bool oneRecordPerPage,
                        RunMode mode, const print::TBaseReport& dialogCanvas, QWidget* parent) {
    ReportBands bands;
    layout::LayoutReadNotes notes;
    if (engine::Status st = bands.load(layoutPath, &notes); !st) {
        dialogs().error(QString::fromStdString(st.message()));
        return;
    }
    if (!notes.empty())
        dialogs().message(QStringLiteral("Warning"), notes.message(), MessageIcon::Warning);
    TUserDefinedReportPrint window(mode, table, bands, oneRecordPerPage, parent);
    setPaperFromReport(window.report(), bands.settings);
    window.report().ResetPrinterMetrics();
    if (engine::Status st = checkBandsFit(bands.settings, window.report().PageHeight()); !st) {
        dialogs().error(QString::fromStdString(st.message()));
        return;
    }
    ReportRun run(table, scope, {});
    if (engine::Status st = run.start(); !st) {
        dialogs().error(QString::fromStdString(st.message()));
        return;
    }
    tellStart(run, {});
    showRun(window, dialogCanvas, parent);
}

}  // namespace qorvel::reports
