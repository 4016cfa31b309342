#pragma once

#include "layout/element_color.h"
#include "layout/element_types.h"

#include <QFont>
#include <QString>

class QPaintDevice;

namespace qorvel::layout {

// The font of a text element: face, size in points, colour and style. Layout files
// keep the size as a character height in layout pixels (Height, negative), so the
// published properties are those; size() is the point size the program works with.
class ElementFont {
    Q_GADGET
    Q_PROPERTY(qorvel::layout::ElementColor Color READ color WRITE setColor)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(qorvel::layout::TFontPitch Pitch READ pitch WRITE setPitch)
    Q_PROPERTY(qorvel::layout::TFontStyles Style READ style WRITE setStyle)
    Q_CLASSINFO("default:Pitch", "fpDefault")

public:
    ElementFont() = default;
    ElementFont(const QString& name, int points, ElementColor color = kBlack)
        : name_(name), size_(points), color_(color) {}

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    int size() const { return size_; }  // points
    void setSize(int points) { size_ = points; }
    ElementColor color() const { return color_; }
    void setColor(ElementColor c) { color_ = c; }
    // -(points × 96 / 72), rounded: the character height in layout pixels.
    int height() const;
    // A negative height is a character height, a positive one a cell height.
    void setHeight(int height);
    TFontPitch pitch() const { return pitch_; }
    void setPitch(TFontPitch p) { pitch_ = p; }
    TFontStyles style() const { return style_; }
    void setStyle(TFontStyles s) { style_ = s; }
    bool bold() const { return style_.testFlag(fsBold); }
    bool italic() const { return style_.testFlag(fsItalic); }

    // The font to draw with on a device so that one point is 96/72 of the device's
    // logical pixels, whatever resolution the desktop claims; unhinted, so widths
    // scale with the size as they do on paper.
    QFont toQFont(double points, const QPaintDevice* device) const;
    static ElementFont fromQFont(const QFont& font, ElementColor color);

    bool operator==(const ElementFont&) const = default;

private:
    QString name_ = QStringLiteral("Arial");
    int size_ = 10;
    ElementColor color_ = kBlack;
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_;
};

// A paint device of 96 pixels to the inch, for measuring text in layout pixels.
const QPaintDevice* layoutDevice();

}  // namespace qorvel::layout

Q_DECLARE_METATYPE(qorvel::layout::ElementFont)
