#pragma once

#include "layout/element_color.h"

#include <QComboBox>

namespace qorvel::layout {

// A drop-down list of the 18 named colours, each with a swatch. A colour that is
// not in the list leaves the selection as it is.
class ColorList : public QComboBox {
public:
    explicit ColorList(QWidget* parent = nullptr);
    void setColor(ElementColor color);
    ElementColor color() const;
};

}  // namespace qorvel::layout
