#include "rtf/page_painter.h"

#include "print/base_report.h"
#include "rtf/units.h"

namespace qorvel::rtf {

namespace {

void setFont(print::TBaseReport& canvas, const print::FontSpec& f) {
    canvas.SetFont(f.name, f.size);
    canvas.SetFontBold(f.bold);
    canvas.SetFontItalic(f.italic);
    canvas.SetFontUnderline(f.underline);
    canvas.SetFontStrikeOut(f.strikeOut);
    canvas.SetFontColor(f.color);
    canvas.SetFontRotation(f.rotation);
}

}  // namespace

void drawPieces(print::TBaseReport& canvas, const std::vector<PageLayout::Piece>& pieces, QPointF origin,
                double scale) {
    const print::FontSpec savedFont = canvas.font();
    const double savedX = canvas.CursorX(), savedY = canvas.CursorY();
    const bool savedOpaque = canvas.TextOpaque;
    canvas.TextOpaque = false;
    // The canvas divides what it is given by its units factor; we work in inches.
    const double units = canvas.UnitsFactor;
    for (const PageLayout::Piece& p : pieces) {
        setFont(canvas, canvasFontSpec(p.attributes, scale));
        canvas.SetCursorY((origin.y() + twipsToInches(p.baseline) * scale) * units);
        canvas.PrintLeft(p.text, (origin.x() + twipsToInches(p.x) * scale) * units);
    }
    setFont(canvas, savedFont);
    canvas.SetCursor(savedX * units, savedY * units);
    canvas.TextOpaque = savedOpaque;
}

}  // namespace qorvel::rtf
