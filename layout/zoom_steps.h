#pragma once

#include <QString>
#include <optional>

namespace qorvel::layout {

// The zoom of a design screen's spinner: steps of 0.1 between about 0.5 and 1.5.
// The zoom is the surface's 32-bit float Scale and each step is worked out in
// extended precision and stored back as a float, so repeated steps drift
// (1.0 -> 0.49999991 after five steps down, -> 1.5000001 after five up); the limits
// are tested on the drifted value, which is why five steps reach each end and a
// sixth does nothing.
struct ZoomSteps {
    static constexpr float kLowest = 0.5f;   // "-" works while the zoom is at least this
    static constexpr float kHighest = 1.5f;  // "+" works while the zoom is not above this

    // The zoom after one step out or in; nullopt at the end of the range.
    static std::optional<float> out(float zoom);
    static std::optional<float> in(float zoom);
    // "100%": the zoom as a whole percentage.
    static QString caption(float zoom);
};

}  // namespace qorvel::layout
