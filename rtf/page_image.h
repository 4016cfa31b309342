#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace qorvel::print {
class PrinterDevice;
}

namespace qorvel::rtf {

class RichDocument;

// One page of a document as a picture, for previews: drawn through the report canvas
// into a recording and played back, exactly as it goes to paper.
struct PageImage {
    QImage image;  // null when the page could not be drawn
    int next = 0;  // where the next page starts; 0 when this is the last
};

// sheet: the whole page in pixels at dpi, the document's zoom applied; origin: the
// text area's top-left corner in those pixels. The text keeps the page's own text
// width (times the zoom), so its lines break where they break on paper even when the
// caller's pixel box is a pixel narrower. The recording runs on the device, but on
// the caller's sheet rather than the device's paper.
PageImage renderPageImage(const RichDocument& document, print::PrinterDevice& device, double dpi, QSize sheet,
                          QPoint origin, int start);

}  // namespace qorvel::rtf
