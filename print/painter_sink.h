#pragma once

#include "print/report_ops.h"

#include <QVector>

class QPainter;

namespace qorvel::print {

// The resolution pages are printed at, and text is measured and laid out at.
inline constexpr double kPrintDpi = 1200;

// How inches become device pixels: device x = round(((x) × scale × zoom / 10000 −
// unprintable left) × dpi), and likewise for y. Device pixel n covers [n, n+1); a
// stroke w pixels wide at n covers pixels n − w/2 up to n − w/2 + w − 1 (integer
// division), so an odd-width stroke is centred on n + 0.5.
struct DeviceMapping {
    double dpiX = 96, dpiY = 96;
    double unprintableLeft = 0, unprintableTop = 0;  // inches
    double scaleX = 100, scaleY = 100;               // percent
    double zoom = 100;                               // percent

    double toX(double inches) const;
    double toY(double inches) const;
    int penPixels(int width) const;       // the pen width rule
    int fontPixels(double points) const;  // the font height rule
    // How far a stroke of this many pixels is moved so that it covers whole pixels.
    static double strokeOffset(int pixels) { return pixels % 2 ? 0.5 : 0.0; }
};

// Draws operations with a QPainter on whatever device it paints: a printer, a PDF
// writer or a preview image.
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, const DeviceMapping& mapping);

    void beginPage(const PageInfo& page) override { setScale(page.scaleX, page.scaleY); }
    void setScale(double x, double y) {
        map_.scaleX = x;
        map_.scaleY = y;
    }
    void draw(const DrawOp& op) override;
    void endPage() override;

    // Text is laid out as the printer lays it out: in this font, sized for the print
    // resolution, and scaled down to this device by textScale(). So clipping and line
    // ends fall at the same characters on the screen as on paper.
    QFont layoutFont(const FontSpec& wanted) const;
    double textScale() const;

private:
    DeviceMapping layoutMapping() const;  // this mapping at the print resolution
    QPointF textOrigin(double x, double y) const;  // where the printer puts text, on this device
    QPen pen(const PenSpec& wanted) const;
    QBrush brush(const BrushSpec& wanted) const;
    QRectF box(double x1, double y1, double x2, double y2) const;
    void drawShape(const ShapeOp& shape);
    void flushFills();

    QPainter& painter_;
    DeviceMapping map_;
    // Solid boxes waiting to be filled in one go (the bars of a barcode).
    QVector<QRectF> fills_;
    QRgb fillColor_ = 0;
};

// A font as every canvas measures and draws it: no hinting, so that widths scale
// exactly with the resolution and print and preview lay text out alike.
QFont canvasFont(const FontSpec& wanted, int pixelSize);

}  // namespace qorvel::print
