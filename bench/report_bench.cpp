// Built-in report 1 over a generated 100,000-record table: printed into a PDF, and
// recorded for the preview with its first page shown, each as the user waits for it.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/program_directory.h"
#include "print/preview_form.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "reports/built_in_reports.h"
#include "reports/report_print_windows.h"
#include "reports/report_run.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

// The table as the main window hands it to the reports window.
struct OpenTable {
    explicit OpenTable(unsigned long records) {
        setProgramDirectory(home.path());
        if (!list.OpenQVWDBF(QString::fromStdString(bench::addressTable(records))) || !list.isOpen())
            std::abort();
        list.SetExtraFields(true);
    }
    QTemporaryDir home;
    AddressList list;
};

BuiltInReportOptions reportOne() {
    BuiltInReportOptions o;
    o.report = 0;
    o.title = QStringLiteral("Report 1");
    return o;
}

struct Uninterrupted final : print::JobControl {
    bool carryOn() override { return true; }
};

void BuiltInReportToPdf(benchmark::State& state) {
    OpenTable t(static_cast<unsigned long>(state.range(0)));
    QTemporaryDir out;
    print::PrinterDevice& device = print::PrinterDevice::shared();
    device.SelectPrinter(QString::fromLatin1(print::PrinterDevice::kPdfPrinter));
    int leftOut = 0;
    for (auto _ : state) {
        ReportRun run(t.list.dataset(), {}, {QStringLiteral("LNAME"), true});
        if (!run.start())
            std::abort();
        leftOut = run.leftOut();
        BuiltInReportJob job(t.list.dataset(), reportOne());
        print::TReportPrinter printer(device);
        printer.OutputFile = out.filePath(QStringLiteral("report.pdf"));
        Uninterrupted control;
        if (!print::runPrintJob(job, printer, control))
            std::abort();
    }
    state.SetLabel(std::to_string(QFileInfo(out.filePath(QStringLiteral("report.pdf"))).size() / 1024) + " KiB, " +
                   std::to_string(leftOut) + " records without a last name left out");
}

// From Preview to the first page on the screen: the status window records every
// page, then the preview window opens on them.
void BuiltInReportPreview(benchmark::State& state) {
    OpenTable t(static_cast<unsigned long>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        ReportRun run(t.list.dataset(), {}, {QStringLiteral("LNAME"), true});
        if (!run.start())
            std::abort();
        TBuiltInReportPrint status(print::PrintDriverWindow::Mode::Preview, t.list.dataset(), reportOne(),
                                   print::PrinterDevice::shared());
        status.show();
        while (status.outcome() == print::PrintDriverWindow::Outcome::Running)
            QCoreApplication::processEvents();
        print::TPreviewForm preview(status.recording(), print::PreviewModel::kPageWidth);
        preview.show();
        pages = preview.model().pageCount();
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(pages) + " pages");
}

}  // namespace

BENCHMARK(BuiltInReportToPdf)->Apply(bench::applySizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuiltInReportPreview)->Apply(bench::applySizes)->Unit(benchmark::kMillisecond)->Iterations(3);
