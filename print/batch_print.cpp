#include "batch_print.h"

#include "data/batch_run.h"
#include "print/print_job.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QFileInfo>

namespace qorvel::print {

namespace {

// Nobody can cancel a batch run but by ending the program, which leaves no file behind.
struct Uninterrupted final : JobControl {
    bool carryOn() override { return true; }
};

}  // namespace

Status printInBatch(PrintJob& job, BatchRun& run, PrinterDevice& device) {
    const BatchOptions& o = run.options();
    if (!o.pdf.isEmpty()) {
        device.SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
    } else if (!o.printer.isEmpty() && !device.SelectPrinter(o.printer)) {
        return Status::Error(QStringLiteral("There is no printer named %1. The printers are:\n  %2")
                                 .arg(o.printer, device.Printers().join(QStringLiteral("\n  "))));
    }
    if (device.isPdfPrinter() && o.pdf.isEmpty())
        return Status::Error(QStringLiteral("The PDF printer needs the file to write: give --pdf FILE."));
    TReportPrinter printer(device);
    printer.OutputFile = o.pdf.isEmpty() ? QString() : QFileInfo(o.pdf).absoluteFilePath();
    printer.StatusLabel = [&run](const QString& text) {
        run.progress(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    };
    Uninterrupted control;
    const Status printed = runPrintJob(job, printer, control);
    run.finish();
    return printed;
}

}  // namespace qorvel::print
