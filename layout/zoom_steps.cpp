#include "layout/zoom_steps.h"

#include <cmath>

namespace qorvel::layout {

std::optional<float> ZoomSteps::out(float zoom) {
    if (!(zoom >= kLowest))
        return std::nullopt;
    return static_cast<float>(static_cast<long double>(zoom) - 0.1L);
}

std::optional<float> ZoomSteps::in(float zoom) {
    if (zoom > kHighest)
        return std::nullopt;
    return static_cast<float>(static_cast<long double>(zoom) + 0.1L);
}

QString ZoomSteps::caption(float zoom) {
    return QStringLiteral("%1%").arg(std::lround(static_cast<double>(zoom) * 100));
}

}  // namespace qorvel::layout
