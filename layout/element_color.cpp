#include "element_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace qorvel::layout {

namespace {

const struct {
    const char* name;
    int32_t value;
} kNamedColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clNone", ElementColor::kNone},
};

// The desktop's colours, numbered from kSystemBase in this order.
const char* const kSystemColors[] = {
    "clScrollBar",   "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
    "clWindow",      "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
    "clActiveBorder", "clInactiveBorder", "clAppWorkSpace", "clHighlight",       "clHighlightText",
    "clBtnFace",     "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",    "cl3DLight",       "clInfoText",        "clInfoBk",
};

}  // namespace

QString colorIdent(ElementColor color) {
    for (const auto& c : kNamedColors)
        if (c.value == color.value())
            return QString::fromLatin1(c.name);
    const int64_t n = int64_t(uint32_t(color.value())) - int64_t(uint32_t(ElementColor::kSystemBase));
    if (n >= 0 && n < int64_t(std::size(kSystemColors)))
        return QString::fromLatin1(kSystemColors[n]);
    return {};
}

std::optional<ElementColor> colorFromIdent(const QString& ident) {
    for (const auto& c : kNamedColors)
        if (ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return ElementColor(c.value);
    for (size_t n = 0; n < std::size(kSystemColors); ++n)
        if (ident.compare(QLatin1String(kSystemColors[n]), Qt::CaseInsensitive) == 0)
            return ElementColor(int32_t(uint32_t(ElementColor::kSystemBase) + uint32_t(n)));
    return std::nullopt;
}

QColor ElementColor::toQColor() const {
    if (value_ == kNone)
        return Qt::transparent;
    if (isSystem()) {
        // The desktop's colours by the order layout files number them.
        static const QPalette::ColorRole kRoles[] = {
            QPalette::Button,     QPalette::Window,          QPalette::Highlight,  QPalette::Mid,
            QPalette::Window,     QPalette::Base,            QPalette::Shadow,     QPalette::WindowText,
            QPalette::Text,       QPalette::HighlightedText, QPalette::Mid,        QPalette::Mid,
            QPalette::Dark,       QPalette::Highlight,       QPalette::HighlightedText, QPalette::Button,
            QPalette::Dark,       QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
            QPalette::Light,      QPalette::Shadow,          QPalette::Midlight,   QPalette::ToolTipText,
            QPalette::ToolTipBase};
        const int n = value_ & 0xFF;
        if (n >= 0 && n < int(std::size(kRoles)))
            return QGuiApplication::palette().color(kRoles[n]);
        return Qt::black;
    }
    return QColor(value_ & 0xFF, (value_ >> 8) & 0xFF, (value_ >> 16) & 0xFF);
}

}  // namespace qorvel::layout
