#pragma once

#include "print/report_ops.h"
#include "print/units.h"

#include <QVector>

class QPainter;

namespace qorvel::print {

// Draws operations with a QPainter on whatever device it paints: a printer, a PDF
// writer or a preview image.
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, const units::DeviceMapping& mapping);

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
    units::DeviceMapping layoutMapping() const;  // this mapping at the print resolution
    QPointF textOrigin(double x, double y) const;  // where the printer puts text, on this device
    QPen pen(const PenSpec& wanted) const;
    QBrush brush(const BrushSpec& wanted) const;
    QRectF box(double x1, double y1, double x2, double y2) const;
    void drawShape(const ShapeOp& shape);
    void flushFills();

    QPainter& painter_;
    units::DeviceMapping map_;
    // Solid boxes waiting to be filled in one go (the bars of a barcode).
    QVector<QRectF> fills_;
    QRgb fillColor_ = 0;
};

// A font as every canvas measures and draws it: no hinting, so that widths scale
// exactly with the resolution and print and preview lay text out alike.
QFont canvasFont(const FontSpec& wanted, int pixelSize);

}  // namespace qorvel::print
