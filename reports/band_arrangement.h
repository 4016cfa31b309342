#pragma once

#include "reports/report_settings.h"

#include <array>

namespace qorvel::reports {

// How the report designer stacks its page area, all in layout pixels (96 to the inch):
// the ruler, then for each band a caption strip, the band and a sizer strip.
inline constexpr int kRulerHeight = 17;
inline constexpr int kCaptionHeight = 20;
inline constexpr int kSizerHeight = 5;
inline constexpr int kMemoDisplayHeight = 33;
// A used band that has no height yet gets this much.
inline constexpr int kFreshBandHeight = 20;

// The use flag of a band, and the stored height of the header, detail and footer
// bands (the memo band has none: REQUIRES band != Band::Memo).
bool& bandUsed(ReportSettings& s, Band band);
bool bandUsed(const ReportSettings& s, Band band);
int& bandHeight(ReportSettings& s, Band band);
int bandHeight(const ReportSettings& s, Band band);

// The height the header, detail and footer bands share: the page less its top and
// bottom margins.
int bandRoom(const ReportSettings& s);

// Where the designer puts everything of its page area.
struct BandPlaces {
    int width = 0;          // of the bands, strips, sizers and ruler
    int pageHeight = 0;     // of the page panel
    double rulerStartInch = 0;
    struct Place {
        int captionTop = 0;
        int top = 0;  // of the band (the memo display for the memo band)
        int height = 0;
        int sizerTop = 0;
    };
    std::array<Place, 4> bands;  // by Band
    const Place& operator[](Band b) const { return bands[size_t(b)]; }
    int bottom() const { return bands[3].sizerTop + kSizerHeight; }
};

// Arranges the bands: an unused band gets height 0; a used one with no height gets
// kFreshBandHeight, less whatever the three heights then exceed bandRoom, except while
// a sizer is dragged (the band being dragged may close to 0). Returns where
// everything goes.
BandPlaces ArrangeBands(ReportSettings& s, bool dragging);

// The height a band takes while its sizer is dragged `dy` pixels from where it was
// `startHeight` high: never more than the other two bands leave of bandRoom, never
// below 0.
int DraggedBandHeight(const ReportSettings& s, Band band, int startHeight, int dy);

// The first step of Save: a header, detail or footer band of height 0 is no longer
// used. Returns whether any band (the memo band too) is still used.
bool DropEmptyBands(ReportSettings& s);

}  // namespace qorvel::reports
