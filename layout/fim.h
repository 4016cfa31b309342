#pragma once

#include "layout/element_types.h"

#include <QRectF>
#include <vector>

// The Facing Identification Mark printed on reply envelopes: a row of 17 positions,
// 1/32 inch each, with a full-height bar at the positions of its type.
namespace qorvel::layout {

inline constexpr int kFimPositions = 17;
inline constexpr double kFimPositionWidth = 1.0 / 32;  // inches; a bar fills one position
inline constexpr double kFimBarHeight = 9.0 / 16;      // inches

// The positions (1 to 17, left to right) that carry a bar.
std::vector<int> fimBarPositions(TFIMBarCodeType type);

// The bars as filled rectangles in inches from the element's top-left corner.
std::vector<QRectF> fimBarRects(TFIMBarCodeType type);

}  // namespace qorvel::layout
