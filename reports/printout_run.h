#pragma once

#include <QString>

class QWidget;

namespace qorvel::print {
class PrintDriverWindow;
}

namespace qorvel::reports {

// Shows a print or preview run in its status window and then, for a preview that was
// not cancelled (one stopped part way included), its pages in the preview window
// under the given caption and zoom (a percentage or a PreviewModel fit).
void runPrintout(print::PrintDriverWindow& window, const QString& previewCaption, int previewZoom);

// "Printer Setup": the set-up dialog of the printer the reports print on; with no
// printer installed, a message saying so.
void printerSetup();

}  // namespace qorvel::reports
