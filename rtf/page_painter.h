#pragma once

#include "rtf/page_layout.h"

#include <QPointF>
#include <vector>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::rtf {

// Draws laid-out pieces through the canvas's public text operations, so the same page
// goes to a printer and into a preview recording. origin: the text area's top-left
// corner in inches on the canvas; scale: the zoom (1 = actual size). The canvas's font,
// cursor and text background are as before afterwards.
// REQUIRES: the canvas is printing.
void drawPieces(print::TBaseReport& canvas, const std::vector<PageLayout::Piece>& pieces, QPointF origin, double scale);

}  // namespace qorvel::rtf
