#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <QMetaType>
#include <cstdint>

namespace qorvel::layout {

// A colour as layout files hold it: 0x00BBGGRR (red in the lowest byte), or one of
// the named special values (no colour, the desktop's system colours).
class ElementColor {
public:
    static constexpr int32_t kNone = 0x1FFFFFFF;
    static constexpr int32_t kSystemBase = int32_t(0x80000000u);

    constexpr ElementColor() = default;
    constexpr explicit ElementColor(int32_t value) : value_(value) {}
    static constexpr ElementColor rgb(int r, int g, int b) { return ElementColor(int32_t(r | (g << 8) | (b << 16))); }
    static ElementColor fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

    constexpr int32_t value() const { return value_; }
    constexpr bool isSystem() const { return (value_ & kSystemBase) != 0; }
    // The colour to draw with; system colours come from the desktop's palette,
    // "no colour" is transparent.
    QColor toQColor() const;
    QRgb toRgb() const { return toQColor().rgba(); }

    constexpr bool operator==(const ElementColor&) const = default;

private:
    int32_t value_ = 0;
};

// The name a layout file gives a colour ("clBlack", "clBtnFace"), or empty when it
// has none; and the colour of a name (any letter case), or nullopt.
QString colorIdent(ElementColor color);
std::optional<ElementColor> colorFromIdent(const QString& ident);

inline constexpr ElementColor kBlack = ElementColor::rgb(0, 0, 0);
inline constexpr ElementColor kWhite = ElementColor::rgb(255, 255, 255);
inline constexpr ElementColor kAqua = ElementColor::rgb(0, 255, 255);
inline constexpr ElementColor kGray = ElementColor::rgb(128, 128, 128);

}  // namespace qorvel::layout

Q_DECLARE_METATYPE(qorvel::layout::ElementColor)
