#include "reports/page_layout.h"

#include <algorithm>

namespace qorvel::reports {

PageChoice PageChoiceOf(const ReportSettings& s) {
    const ReportPaper paper = reportPaper(s);
    PageChoice page;
    page.a4 = paper.kind == ReportPaper::Kind::A4;
    page.landscape = paper.landscape;
    const int margins[] = {s.leftMargin, s.topMargin, s.rightMargin, s.bottomMargin};
    for (size_t i = 0; i < page.margins.size(); ++i)
        page.margins[i] = pixelsToInches(margins[i]);
    return page;
}

void ApplyPage(ReportSettings& s, const PageChoice& page) {
    const double shortSide = page.a4 ? 8.27 : 8.5, longSide = page.a4 ? 11.68 : 11;
    s.pageWidth = inchesToPixels(page.landscape ? longSide : shortSide);
    s.pageHeight = inchesToPixels(page.landscape ? shortSide : longSide);
    int* margins[] = {&s.leftMargin, &s.topMargin, &s.rightMargin, &s.bottomMargin};
    for (size_t i = 0; i < page.margins.size(); ++i)
        *margins[i] = inchesToPixels(std::clamp(page.margins[i], kMinMargin, kMaxMargin));
}

QString LayoutCaption(const PageChoice& page) {
    return QString(page.a4 ? "A4 Size" : "Letter Size") + (page.landscape ? ", Landscape" : ", Portrait");
}

void LayoutDefaults(ReportSettings& s) {
    ApplyPage(s, PageChoice{});
    s.decorations.fill(BandDecoration{});
}

}  // namespace qorvel::reports
