#include "color_list.h"

#include <QPixmap>

namespace qorvel::layout {

namespace {

const struct {
    const char* name;
    int r, g, b;
} kColors[] = {
    {"Black", 0, 0, 0},         {"Maroon", 128, 0, 0},       {"Green", 0, 128, 0},       {"Olive", 128, 128, 0},
    {"Navy", 0, 0, 128},        {"Purple", 128, 0, 128},     {"Teal", 0, 128, 128},      {"Gray", 128, 128, 128},
    {"Silver", 192, 192, 192},  {"Red", 255, 0, 0},          {"Lime", 0, 255, 0},        {"Yellow", 255, 255, 0},
    {"Blue", 0, 0, 255},        {"Fuchsia", 255, 0, 255},    {"Aqua", 0, 255, 255},      {"Light Gray", 192, 192, 192},
    {"Dark Gray", 128, 128, 128}, {"White", 255, 255, 255},
};

}  // namespace

ColorList::ColorList(QWidget* parent) : QComboBox(parent) {
    for (const auto& c : kColors) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor(c.r, c.g, c.b));
        addItem(QIcon(swatch), QString::fromLatin1(c.name), ElementColor::rgb(c.r, c.g, c.b).value());
    }
}

void ColorList::setColor(ElementColor color) {
    const int i = findData(color.value());
    if (i >= 0)
        setCurrentIndex(i);
}

ElementColor ColorList::color() const { return ElementColor(currentData().toInt()); }

}  // namespace qorvel::layout
