#pragma once

#include "reports/report_settings.h"

#include <QString>
#include <array>

namespace qorvel::reports {

// The page of a report as the "Report Layout" dialog offers it: Letter or A4 in
// either orientation, four margins in inches.
struct PageChoice {
    bool a4 = false;
    bool landscape = false;
    std::array<double, 4> margins{0.5, 0.5, 0.5, 0.5};  // left, top, right, bottom
};
inline constexpr double kMinMargin = 0.5, kMaxMargin = 2.5;

// The choice a report's page size stands for (a size neither Letter nor A4 reads as
// Letter in its orientation), with its margins in inches.
PageChoice PageChoiceOf(const ReportSettings& s);
// Sets the page size and margins: Letter 8.5 by 11 inches, A4 8.27 by 11.68, the
// shorter side across in portrait; each length trunc(96 × inches) pixels.
void ApplyPage(ReportSettings& s, const PageChoice& page);
// "Letter Size, Portrait", "Letter Size, Landscape", "A4 Size, Portrait", "A4 Size, Landscape".
QString LayoutCaption(const PageChoice& page);
// Letter, portrait, half-inch margins, and no borders or shading on any band.
void LayoutDefaults(ReportSettings& s);

}  // namespace qorvel::reports
