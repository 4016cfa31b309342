#include "batch_print.h"

#include "data/batch_run.h"
#include "print/print_job.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QFileInfo>
#include <csignal>

namespace qorvel::print {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void noteInterrupt(int) { g_interrupted = 1; }

// A batch run is cancelled by interrupting the program: the job is aborted at the
// next unit of work, so the canvas throws the unfinished output away.
class Interruptible final : public JobControl {
public:
    explicit Interruptible(TBaseReport& canvas) : canvas_(canvas) {
        g_interrupted = 0;
        previousInt_ = std::signal(SIGINT, noteInterrupt);
        previousTerm_ = std::signal(SIGTERM, noteInterrupt);
    }
    ~Interruptible() override {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    bool carryOn() override {
        if (!g_interrupted)
            return true;
        canvas_.Abort();
        return false;
    }
    bool interrupted() const { return g_interrupted != 0; }

private:
    TBaseReport& canvas_;
    void (*previousInt_)(int) = nullptr;
    void (*previousTerm_)(int) = nullptr;
};

}  // namespace

Status chooseBatchPrinter(const BatchOptions& o, PrinterDevice& device) {
    if (!o.pdf.isEmpty()) {
        device.SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
    } else if (!o.printer.isEmpty() && !device.SelectPrinter(o.printer)) {
        return Status::Error(QStringLiteral("There is no printer named %1. The printers are:\n  %2")
                                 .arg(o.printer, device.Printers().join(QStringLiteral("\n  "))));
    }
    if (device.isPdfPrinter() && o.pdf.isEmpty())
        return Status::Error(QStringLiteral("The PDF printer needs the file to write: give --pdf FILE."));
    return Status::Ok();
}

Status runInBatch(PrintJob& job, TReportPrinter& printer, BatchRun& run) {
    const BatchOptions& o = run.options();
    printer.OutputFile = o.pdf.isEmpty() ? QString() : QFileInfo(o.pdf).absoluteFilePath();
    // The page in progress, on a terminal; a log would get a line for every page.
    if (run.terminal())
        printer.StatusLabel = [&run](const QString& text) {
            run.progress(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
        };
    Interruptible control(printer);
    const Status printed = runPrintJob(job, printer, control);
    run.finish();
    if (control.interrupted())
        return Status::Error(QStringLiteral("Interrupted; nothing was printed."));
    return printed;
}

Status printInBatch(PrintJob& job, BatchRun& run, PrinterDevice& device) {
    if (Status chosen = chooseBatchPrinter(run.options(), device); !chosen)
        return chosen;
    TReportPrinter printer(device);
    return runInBatch(job, printer, run);
}

}  // namespace qorvel::print
