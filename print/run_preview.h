#pragma once

#include <QString>

class QWidget;

namespace qorvel::print {

class PrintDriverWindow;

// Shows a print or preview run in its status window and then, for a preview that was
// not cancelled, its pages in the preview window under `caption` at `zoom` (a
// percentage or a PreviewModel fit). Both windows go through the dialog service.
void showRunThenPreview(PrintDriverWindow& window, const QString& caption, int zoom, QWidget* parent);

}  // namespace qorvel::print
