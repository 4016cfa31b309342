#include "print/run_preview.h"

#include "data/dialog_service.h"
#include "print/preview_form.h"
#include "print/print_driver_window.h"

namespace qorvel::print {

void showRunThenPreview(PrintDriverWindow& window, const QString& caption, int zoom, QWidget* parent) {
    dialogs().showWindow(window);
    if (!window.previewReady())
        return;
    TPreviewForm preview(window.recording(), zoom, parent);
    preview.setWindowTitle(caption);
    dialogs().showWindow(preview);
}

}  // namespace qorvel::print
