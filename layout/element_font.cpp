#include "element_font.h"

#include "layout/symbol_fonts.h"
#include "print/units.h"

#include <QImage>
#include <QPaintDevice>
#include <cmath>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;
using units::kPointsPerInch;

namespace {
// Integer scaling rounded to nearest, as font heights have always been converted.
int mulDiv(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }
}  // namespace

int ElementFont::height() const { return -mulDiv(size_, int(kLayoutPixelsPerInch), int(kPointsPerInch)); }

void ElementFont::setHeight(int height) {
    if (height < 0)
        size_ = mulDiv(-height, int(kPointsPerInch), int(kLayoutPixelsPerInch));
    else if (height > 0)
        size_ = std::max(1, mulDiv(height, int(kPointsPerInch), int(kLayoutPixelsPerInch) * 115 / 100));
}

QFont ElementFont::toQFont(double points, const QPaintDevice* device) const {
    registerSymbolFonts();
    QFont f(name_);
    const double dpi = device ? device->logicalDpiY() : kLayoutPixelsPerInch;
    f.setPointSizeF(std::max(0.1, points) * kLayoutPixelsPerInch / dpi);
    f.setBold(bold());
    f.setItalic(italic());
    f.setUnderline(style_.testFlag(fsUnderline));
    f.setStrikeOut(style_.testFlag(fsStrikeOut));
    if (pitch_ == fpFixed)
        f.setFixedPitch(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

ElementFont ElementFont::fromQFont(const QFont& font, ElementColor color) {
    ElementFont f(font.family(), std::max(1, int(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 10))), color);
    TFontStyles s;
    if (font.bold())
        s |= fsBold;
    if (font.italic())
        s |= fsItalic;
    if (font.underline())
        s |= fsUnderline;
    if (font.strikeOut())
        s |= fsStrikeOut;
    f.setStyle(s);
    return f;
}

const QPaintDevice* layoutDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(kLayoutPixelsPerInch / 0.0254));
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &device;
}

}  // namespace qorvel::layout
