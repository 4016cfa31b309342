#pragma once

#include "layout/element_color.h"
#include "layout/element_types.h"

#include <QBrush>
#include <QMetaType>
#include <QPen>

namespace qorvel::print {
enum class PenStyle : uint8_t;
enum class BrushStyle : uint8_t;
}  // namespace qorvel::print

namespace qorvel::layout {

// The outline of a shape or line element. Width counts points of a hundredth of an
// inch on paper and pixels on the screen.
class ElementPen {
    Q_GADGET
    Q_PROPERTY(qorvel::layout::ElementColor Color READ color WRITE setColor)
    Q_PROPERTY(qorvel::layout::TPenMode Mode READ mode WRITE setMode)
    Q_PROPERTY(qorvel::layout::TPenStyle Style READ style WRITE setStyle)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_CLASSINFO("default:Color", "clBlack")
    Q_CLASSINFO("default:Mode", "pmCopy")
    Q_CLASSINFO("default:Style", "psSolid")
    Q_CLASSINFO("default:Width", "1")

public:
    ElementColor color() const { return color_; }
    void setColor(ElementColor c) { color_ = c; }
    TPenMode mode() const { return mode_; }
    void setMode(TPenMode m) { mode_ = m; }
    TPenStyle style() const { return style_; }
    void setStyle(TPenStyle s) { style_ = s; }
    int width() const { return width_; }
    void setWidth(int w) { width_ = w; }

    bool operator==(const ElementPen&) const = default;

private:
    ElementColor color_ = kBlack;
    TPenMode mode_ = pmCopy;
    TPenStyle style_ = psSolid;
    int width_ = 1;
};

// The fill of a shape element.
class ElementBrush {
    Q_GADGET
    Q_PROPERTY(qorvel::layout::ElementColor Color READ color WRITE setColor)
    Q_PROPERTY(qorvel::layout::TBrushStyle Style READ style WRITE setStyle)
    Q_CLASSINFO("default:Color", "clWhite")
    Q_CLASSINFO("default:Style", "bsSolid")

public:
    ElementColor color() const { return color_; }
    void setColor(ElementColor c) { color_ = c; }
    TBrushStyle style() const { return style_; }
    void setStyle(TBrushStyle s) { style_ = s; }

    bool operator==(const ElementBrush&) const = default;

private:
    ElementColor color_ = kWhite;
    TBrushStyle style_ = bsSolid;
};

// The pen and brush on the screen (the pen `pixels` wide) and on the report canvas.
QPen screenPen(const ElementPen& pen, int pixels);
QBrush screenBrush(const ElementBrush& brush);
print::PenStyle printPenStyle(TPenStyle style);
print::BrushStyle printBrushStyle(TBrushStyle style);

}  // namespace qorvel::layout

Q_DECLARE_METATYPE(qorvel::layout::ElementPen)
Q_DECLARE_METATYPE(qorvel::layout::ElementBrush)
