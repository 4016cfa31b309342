#include "reports/printout_run.h"

#include "data/dialog_service.h"
#include "data/printer_presence.h"
#include "print/preview_form.h"
#include "print/print_driver_window.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

namespace qorvel::reports {

void runPrintout(print::PrintDriverWindow& window, const QString& previewCaption, int previewZoom) {
    window.exec();
    if (!window.previewReady())
        return;
    print::TPreviewForm preview(window.recording(), previewZoom, window.parentWidget());
    preview.setWindowTitle(previewCaption);
    preview.exec();
}

void printerSetup() {
    if (printerSystem().printerCount() == 0) {
        dialogs().information(QStringLiteral("There are no printers installed"));
        return;
    }
    print::TReportPrinter printer(print::PrinterDevice::shared());
    printer.PrinterSetupDialog();
}

}  // namespace qorvel::reports
