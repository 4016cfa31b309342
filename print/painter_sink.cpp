#include "painter_sink.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvel::print {

using units::DeviceMapping;
using units::Inches;
using units::kPrintDpi;

QFont canvasFont(const FontSpec& wanted, int pixelSize) {
    QFont f(wanted.name);
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(wanted.bold);
    f.setItalic(wanted.italic);
    f.setUnderline(wanted.underline);
    f.setStrikeOut(wanted.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

PainterSink::PainterSink(QPainter& painter, const DeviceMapping& mapping) : painter_(painter), map_(mapping) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

DeviceMapping PainterSink::layoutMapping() const {
    DeviceMapping print = map_;
    print.dpiX = print.dpiY = kPrintDpi;
    print.zoom = 100;
    return print;
}

QFont PainterSink::layoutFont(const FontSpec& wanted) const {
    return canvasFont(wanted, layoutMapping().fontPixels(units::Points(wanted.size)));
}

double PainterSink::textScale() const { return map_.dpiY * map_.zoom / 100.0 / kPrintDpi; }

QPointF PainterSink::textOrigin(double x, double y) const {
    const DeviceMapping print = layoutMapping();
    return QPointF(print.x(Inches(x)).value, print.y(Inches(y)).value) * textScale();
}

QPen PainterSink::pen(const PenSpec& s) const {
    if (s.style == PenStyle::Clear)
        return Qt::NoPen;
    QPen p(QColor::fromRgba(s.color));
    const int width = map_.penPixels(s.width);
    p.setWidth(width);
    p.setCapStyle(Qt::FlatCap);
    if (s.style != PenStyle::Solid) {
        // Dashes measured in hundredths of an inch (or pen widths, if wider), so a
        // dashed line looks the same on a 1200 dpi page as on the screen.
        static const QList<qreal> kPatterns[] = {{}, {4, 2}, {1, 2}, {4, 2, 1, 2}, {4, 2, 1, 2, 1, 2}};
        const double unit = std::max<double>(width, map_.dpiX * map_.scaleX * map_.zoom / 1000000.0);
        QList<qreal> pattern;
        for (qreal v : kPatterns[size_t(s.style)])
            pattern << v * unit / width;
        p.setDashPattern(pattern);
    }
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QBrush PainterSink::brush(const BrushSpec& s) const {
    static const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,        Qt::HorPattern,
                                             Qt::VerPattern,   Qt::FDiagPattern,   Qt::BDiagPattern,
                                             Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(QColor::fromRgba(s.color), kStyles[size_t(s.style)]);
}

QRectF PainterSink::box(double x1, double y1, double x2, double y2) const {
    const double l = map_.x(Inches(std::min(x1, x2))).value, r = map_.x(Inches(std::max(x1, x2))).value;
    const double t = map_.y(Inches(std::min(y1, y2))).value, b = map_.y(Inches(std::max(y1, y2))).value;
    return QRectF(l, t, r - l, b - t);
}

void PainterSink::endPage() { flushFills(); }

void PainterSink::flushFills() {
    if (fills_.isEmpty())
        return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor::fromRgba(fillColor_));
    painter_.drawRects(fills_);
    fills_.clear();
}

void PainterSink::draw(const DrawOp& op) {
    if (const auto* s = std::get_if<ShapeOp>(&op)) {
        drawShape(*s);
        return;
    }
    flushFills();
    // Lines and shapes only set the pen and brush, which every one of them sets
    // afresh; leaving the painter's state alone between them keeps a page of barcode
    // bars from repeating the same state for each bar.
    if (const auto* l = std::get_if<LineOp>(&op)) {
        const QPen p = pen(l->pen);
        const QPointF from(map_.x(Inches(l->x1)).value, map_.y(Inches(l->y1)).value);
        const QPointF to(map_.x(Inches(l->x2)).value, map_.y(Inches(l->y2)).value);
        // Across the line only: its ends stay on the pixel edges where they belong.
        const double o = DeviceMapping::strokeOffset(p.width());
        const QPointF across(from.x() == to.x() ? o : 0, from.y() == to.y() ? o : 0);
        painter_.setPen(p);
        painter_.drawLine(from + across, to + across);
        return;
    }
    painter_.save();
    if (const auto* t = std::get_if<TextOp>(&op)) {
        const QFont font = layoutFont(t->font);
        painter_.setFont(font);
        painter_.setPen(QColor::fromRgba(t->font.color));
        painter_.translate(textOrigin(t->x, t->y));
        if (t->font.rotation != 0)
            painter_.rotate(-t->font.rotation);
        painter_.scale(textScale(), textScale());
        if (t->opaque) {
            const QFontMetricsF fm(font);
            painter_.fillRect(QRectF(0, -fm.ascent(), fm.horizontalAdvance(t->text), fm.height()), Qt::white);
        }
        painter_.drawText(QPointF(0, 0), t->text);
    } else if (const auto* tr = std::get_if<TextRectOp>(&op)) {
        const QRectF r = box(tr->x1, tr->y1, tr->x2, tr->y2);
        if (tr->brush.style != BrushStyle::Clear)
            painter_.fillRect(r, brush(tr->brush));
        painter_.setClipRect(r, Qt::IntersectClip);
        const QFont font = layoutFont(tr->font);
        painter_.setFont(font);
        painter_.setPen(QColor::fromRgba(tr->font.color));
        // The text turns about its top-left corner; the clip stays upright.
        painter_.translate(textOrigin(tr->x, tr->y));
        if (tr->font.rotation != 0)
            painter_.rotate(-tr->font.rotation);
        painter_.scale(textScale(), textScale());
        painter_.drawText(QPointF(0, QFontMetricsF(font).ascent()), tr->text);
    } else if (const auto* im = std::get_if<ImageOp>(&op)) {
        painter_.drawImage(box(im->x1, im->y1, im->x2, im->y2), im->image);
    }
    painter_.restore();
}

void PainterSink::drawShape(const ShapeOp& s) {
    const QRectF r = box(s.x1, s.y1, s.x2, s.y2);
    const QPen p = pen(s.pen);
    // A solid box outlined in its own colour (a barcode bar) is one filled box: the
    // same pixels, a fraction of the output.
    if (s.kind == ShapeKind::Rectangle && s.brush.style == BrushStyle::Solid && p.style() == Qt::SolidLine &&
        s.brush.color == s.pen.color) {
        const double before = p.width() / 2.0 - DeviceMapping::strokeOffset(p.width());
        const double after = p.width() - before;
        if (!fills_.isEmpty() && fillColor_ != s.brush.color)
            flushFills();
        fillColor_ = s.brush.color;
        fills_.push_back(r.adjusted(-before, -before, after, after));
        return;
    }
    flushFills();
    if (s.kind == ShapeKind::Fill) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor::fromRgba(s.brush.color));
        painter_.drawRect(r);
        return;
    }
    const double rx = (map_.x(Inches(s.cornerWidth)) - map_.x(Inches(0))).value / 2;
    const double ry = (map_.y(Inches(s.cornerHeight)) - map_.y(Inches(0))).value / 2;
    auto shape = [&](const QRectF& at) {
        if (s.kind == ShapeKind::Rectangle)
            painter_.drawRect(at);
        else if (s.kind == ShapeKind::Ellipse)
            painter_.drawEllipse(at);
        else
            painter_.drawRoundedRect(at, rx, ry);
    };
    // The inside is filled where the box lies; straight outlines are moved onto
    // whole pixels, curves stay where the paper has them.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush(s.brush));
    if (s.brush.style != BrushStyle::Clear)
        shape(r);
    if (p.style() != Qt::NoPen) {
        const double o = s.kind == ShapeKind::Ellipse ? 0 : DeviceMapping::strokeOffset(p.width());
        painter_.setPen(p);
        painter_.setBrush(Qt::NoBrush);
        shape(r.translated(o, o));
    }
}

}  // namespace qorvel::print
