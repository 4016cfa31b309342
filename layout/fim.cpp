#include "layout/fim.h"

namespace qorvel::layout {

std::vector<int> fimBarPositions(TFIMBarCodeType type) {
    switch (type) {
    case fimTypeA:
        return {1, 3, 9, 15, 17};
    case fimTypeB:
        return {1, 5, 7, 11, 13, 17};
    case fimTypeC:
        return {1, 3, 7, 11, 15, 17};
    }
    return {};
}

std::vector<QRectF> fimBarRects(TFIMBarCodeType type) {
    std::vector<QRectF> rects;
    for (int position : fimBarPositions(type))
        rects.emplace_back((position - 1) * kFimPositionWidth, 0, kFimPositionWidth, kFimBarHeight);
    return rects;
}

}  // namespace qorvel::layout
