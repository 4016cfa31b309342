#include "element_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace qorvel::layout {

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
