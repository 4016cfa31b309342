#include "element_canvas.h"

#include "layout/symbol_fonts.h"
#include "print/base_report.h"
#include "print/painter_sink.h"
#include "print/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvel::layout {

// --- Screen ---------------------------------------------------------------------------

void ScreenCanvas::fillBackground(QSize elementSize, ElementColor color) {
    painter_.fillRect(QRect(QPoint(0, 0), elementSize), color.toQColor());
}

// Text on screen is laid out as the paper lays it out: in a font sized for the print
// resolution and scaled down, so glyphs land where the printed ones do.
namespace {
constexpr double kScreenTextScale = units::kLayoutPixelsPerInch / units::kPrintDpi;
}

void ScreenCanvas::setFont(const ElementFont& font, double scale, int angle) {
    font_ = font;
    points_ = scale == 1.0 ? font.size() : std::trunc(font.size() * scale);
    angle_ = angle;
    qfont_ = font.toQFont(points_, layoutDevice());
    qfont_.setPixelSize(std::max(1, int(std::lround(units::kPrintDpi * points_ / units::kPointsPerInch))));
}

void ScreenCanvas::text(const QRectF& clip, QPointF origin, const QString& text, ElementColor color) {
    const DrawableText drawable = drawableText(font_.name(), text);
    QFont f = qfont_;
    if (drawable.family != font_.name())
        f.setFamily(drawable.family);
    painter_.save();
    painter_.setClipRect(clip, Qt::IntersectClip);
    painter_.setFont(f);
    painter_.setPen(color.toQColor());
    painter_.translate(origin);
    if (angle_ != 0)
        painter_.rotate(-angle_);
    painter_.scale(kScreenTextScale, kScreenTextScale);
    painter_.drawText(QPointF(0, QFontMetricsF(f).ascent()), drawable.text);
    painter_.restore();
}

double ScreenCanvas::textWidth(const QString& text) const {
    return QFontMetricsF(qfont_).horizontalAdvance(text) * kScreenTextScale;
}

double ScreenCanvas::lineAdvance() const {
    return QFontMetricsF(qfont_).boundingRect(QStringLiteral("XXX")).height() * kScreenTextScale;
}

// --- Report canvas ------------------------------------------------------------------------

ReportCanvas::ReportCanvas(print::TBaseReport& report, double x, double y, QPoint elementPos, bool printing)
    : ElementCanvas(printing), report_(report), x_(x), y_(y), pos_(elementPos) {}

int ReportCanvas::pageNumber() const { return report_.CurrentPage(); }

double ReportCanvas::inchX(double px) const { return x_ + units::toInches(units::LayoutPixels(pos_.x() + px)).value; }
double ReportCanvas::inchY(double py) const { return y_ + units::toInches(units::LayoutPixels(pos_.y() + py)).value; }

void ReportCanvas::fillBackground(QSize size, ElementColor color) {
    report_.SetPen(color.toRgb(), print::PenStyle::Clear, 1);
    report_.SetBrush(color.toRgb(), print::BrushStyle::Solid);
    report_.Rectangle(inchX(0), inchY(0), inchX(size.width() - 1), inchY(size.height() - 1));
}

void ReportCanvas::setFont(const ElementFont& font, double, int angle) {
    font_ = font;
    report_.LineHeightMethod_ = print::TBaseReport::LineHeightMethod::Font;
    report_.SetFont(font.name(), font.size());
    report_.SetFontBold(font.bold());
    report_.SetFontItalic(font.italic());
    report_.SetFontUnderline(font.style().testFlag(fsUnderline));
    report_.SetFontStrikeOut(font.style().testFlag(fsStrikeOut));
    report_.SetFontRotation(angle);
    report_.UpdateLineHeight();
    report_.SetBrush(qRgb(255, 255, 255), print::BrushStyle::Clear);
}

void ReportCanvas::text(const QRectF& clip, QPointF origin, const QString& text, ElementColor color) {
    const DrawableText drawable = drawableText(font_.name(), text);
    if (drawable.family != font_.name()) {
        const int rotation = report_.FontRotation();
        report_.SetFont(drawable.family, font_.size());
        report_.SetFontBold(font_.bold());
        report_.SetFontItalic(font_.italic());
        report_.SetFontRotation(rotation);
    }
    report_.SetFontColor(color.toRgb());
    const QRectF r = report_.CreateRect(inchX(clip.left()), inchY(clip.top()), inchX(clip.right()), inchY(clip.bottom()));
    report_.TextRect(r, inchX(origin.x()), inchY(origin.y()), drawable.text);
}

double ReportCanvas::textWidth(const QString& text) const {
    return units::toLayoutPixels(units::Inches(report_.TextWidth(text))).value;
}

double ReportCanvas::lineAdvance() const { return units::toLayoutPixels(units::Inches(report_.LineHeight())).value; }

}  // namespace qorvel::layout
