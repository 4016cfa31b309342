#pragma once

#include <QPointF>

namespace qorvel::labels {

struct LabelDefinition;

// Where the labels of a sheet stand (inches from the sheet's corner). Positions are
// numbered row by row from 0: position = row × across + column.
struct SheetLayout {
    int across = 1, down = 1;
    double labelWidth = 0, labelHeight = 0;
    double leftMargin = 0, topMargin = 0;
    double horizontalPitch = 0, verticalPitch = 0;
    double midExtraX = 0, midExtraY = 0;

    static SheetLayout of(const LabelDefinition& definition);

    int positions() const { return across * down; }
    // Columns from halfAcross() on, and rows from halfDown() on, are moved by the
    // middle gaps (when these are above zero).
    int halfAcross() const { return across / 2; }
    int halfDown() const { return down / 2; }
    // The top-left corner of the label at a row and column.
    QPointF labelOrigin(int row, int column) const;
};

}  // namespace qorvel::labels
