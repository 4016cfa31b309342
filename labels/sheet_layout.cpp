#include "sheet_layout.h"

#include "labels/label_definition.h"

namespace qorvel::labels {

SheetLayout SheetLayout::of(const LabelDefinition& d) {
    SheetLayout s;
    s.across = d.across;
    s.down = d.down;
    s.labelWidth = d.labelWidth;
    s.labelHeight = d.labelHeight;
    s.leftMargin = d.leftMargin;
    s.topMargin = d.topMargin;
    s.horizontalPitch = d.horizontalPitch;
    s.verticalPitch = d.verticalPitch;
    s.midExtraX = d.midExtraX;
    s.midExtraY = d.midExtraY;
    return s;
}

QPointF SheetLayout::labelOrigin(int row, int column) const {
    double x = leftMargin + column * horizontalPitch;
    double y = topMargin + row * verticalPitch;
    if (column + 1 > halfAcross() && midExtraX > 0)
        x += midExtraX;
    if (row + 1 > halfDown() && midExtraY > 0)
        y += midExtraY;
    return QPointF(x, y);
}

}  // namespace qorvel::labels
