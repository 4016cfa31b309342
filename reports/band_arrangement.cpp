#include "reports/band_arrangement.h"

#include "print/units.h"

#include <algorithm>
#include <cassert>

namespace qorvel::reports {

namespace {

constexpr Band kSizedBands[] = {Band::Header, Band::Detail, Band::Footer};

int sizedTotal(const ReportSettings& s) {
    int total = 0;
    for (Band b : kSizedBands)
        total += bandHeight(s, b);
    return total;
}

}  // namespace

bool& bandUsed(ReportSettings& s, Band band) {
    switch (band) {
    case Band::Header: return s.useHeader;
    case Band::Detail: return s.useDetail;
    case Band::Memo: return s.useMemo;
    case Band::Footer: break;
    }
    return s.useFooter;
}

bool bandUsed(const ReportSettings& s, Band band) { return bandUsed(const_cast<ReportSettings&>(s), band); }

int& bandHeight(ReportSettings& s, Band band) {
    assert(band != Band::Memo);
    return band == Band::Header ? s.headerHeight : band == Band::Detail ? s.detailHeight : s.footerHeight;
}

int bandHeight(const ReportSettings& s, Band band) { return bandHeight(const_cast<ReportSettings&>(s), band); }

int bandRoom(const ReportSettings& s) { return s.pageHeight - s.topMargin - s.bottomMargin; }

BandPlaces ArrangeBands(ReportSettings& s, bool dragging) {
    for (Band b : kSizedBands) {
        int& h = bandHeight(s, b);
        if (!bandUsed(s, b)) {
            h = 0;
        } else if (h == 0 && !dragging) {
            h = kFreshBandHeight;
            h = std::max(0, h - std::max(0, sizedTotal(s) - bandRoom(s)));
        }
    }
    BandPlaces places;
    places.width = s.pageWidth - s.leftMargin - s.rightMargin - int(units::kLayoutPixelsPerInch) / 4;
    const int memoHeight = s.useMemo ? kMemoDisplayHeight : 0;
    places.pageHeight = s.pageHeight + memoHeight - s.topMargin - s.bottomMargin + 100;
    places.rulerStartInch = s.leftMargin / units::kLayoutPixelsPerInch;
    int y = kRulerHeight;
    for (Band b : {Band::Header, Band::Detail, Band::Memo, Band::Footer}) {
        BandPlaces::Place& p = places.bands[size_t(b)];
        p.captionTop = y;
        p.top = y + kCaptionHeight;
        p.height = b == Band::Memo ? memoHeight : bandHeight(s, b);
        p.sizerTop = p.top + p.height;
        y = p.sizerTop + kSizerHeight;
    }
    // Room below the last sizer, so a band can be dragged taller.
    places.pageHeight = std::max(places.pageHeight, places.bottom());
    return places;
}

int DraggedBandHeight(const ReportSettings& s, Band band, int startHeight, int dy) {
    int h = startHeight + dy;
    const int others = sizedTotal(s) - bandHeight(s, band);
    h -= std::max(0, others + h - bandRoom(s));
    return std::max(0, h);
}

bool DropEmptyBands(ReportSettings& s) {
    for (Band b : kSizedBands)
        if (bandHeight(s, b) == 0)
            bandUsed(s, b) = false;
    return s.useHeader || s.useDetail || s.useMemo || s.useFooter;
}

}  // namespace qorvel::reports
