// The report designer's rules without its window: how the bands are stacked and
// sized, what a sizer drag allows, what Save keeps, the ruler's marks, the page
// choices of the layout dialog, and how a band tells its stray elements.
#include "layout/plain_label.h"
#include "reports/band_arrangement.h"
#include "reports/h_ruler.h"
#include "reports/page_layout.h"
#include "reports/report_panel.h"
#include "scripted_dialog_service.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

// A new report with the use flags and heights given (header, detail, footer).
ReportSettings report(std::array<bool, 4> used, std::array<int, 3> heights) {
    ReportSettings s = ReportSettings::newReport();
    s.useHeader = used[0];
    s.useDetail = used[1];
    s.useMemo = used[2];
    s.useFooter = used[3];
    s.headerHeight = heights[0];
    s.detailHeight = heights[1];
    s.footerHeight = heights[2];
    return s;
}

}  // namespace

TEST(BandArrangement, ALetterPageWithHalfInchMarginsGivesBandsOfSevenAndAQuarterInches) {
    ReportSettings s = report({true, true, true, true}, {40, 30, 20});
    const BandPlaces p = ArrangeBands(s, false);
    EXPECT_EQ(p.width, 696);
    EXPECT_DOUBLE_EQ(p.rulerStartInch, 0.5);
    // Ruler, then caption, band and sizer for each band in turn.
    EXPECT_EQ(p[Band::Header].captionTop, kRulerHeight);
    EXPECT_EQ(p[Band::Header].top, kRulerHeight + 20);
    EXPECT_EQ(p[Band::Header].sizerTop, kRulerHeight + 20 + 40);
    EXPECT_EQ(p[Band::Detail].captionTop, kRulerHeight + 20 + 40 + 5);
    EXPECT_EQ(p[Band::Detail].height, 30);
    EXPECT_EQ(p[Band::Memo].height, kMemoDisplayHeight);
    EXPECT_EQ(p[Band::Footer].sizerTop, kRulerHeight + 4 * kCaptionHeight + 3 * kSizerHeight + 40 + 30 + 33 + 20);
    // The page panel: page less its margins, the memo display and room below.
    EXPECT_EQ(p.pageHeight, 1056 + 33 - 96 + 100);

    s.leftMargin = inchesToPixels(1.25);
    s.rightMargin = inchesToPixels(0.75);
    const BandPlaces q = ArrangeBands(s, false);
    EXPECT_EQ(q.width, 816 - 120 - 72 - 24);
    EXPECT_DOUBLE_EQ(q.rulerStartInch, 1.25);
}

TEST(BandArrangement, UnusedBandsTakeNoRoomAndUsedOnesWithoutHeightGetTwentyPixelsAsFarAsTheyFit) {
    struct Case {
        const char* what;
        std::array<bool, 4> used;
        std::array<int, 3> heights;
        std::array<int, 3> expected;
        int memo;
    };
    const int room = 1056 - 96;
    const Case cases[] = {
        {"unused bands drop to 0", {false, true, false, false}, {33, 40, 33}, {0, 40, 0}, 0},
        {"a band checked again gets 20", {true, true, true, true}, {33, 40, 0}, {33, 40, 20}, 33},
        {"on a page nearly full it gets what is left", {true, true, false, true}, {300, room - 310, 0},
         {300, room - 310, 10}, 0},
        {"on a full page it gets nothing", {true, true, false, true}, {300, room - 300, 0}, {300, room - 300, 0}, 0},
        {"a stored height is kept even when too tall", {true, true, false, false}, {600, 600, 0}, {600, 600, 0}, 0},
    };
    for (const Case& c : cases) {
        ReportSettings s = report(c.used, c.heights);
        const BandPlaces p = ArrangeBands(s, false);
        EXPECT_EQ((std::array{s.headerHeight, s.detailHeight, s.footerHeight}), c.expected) << c.what;
        EXPECT_EQ(p[Band::Memo].height, c.memo) << c.what;
    }
    // While a sizer is dragged a band may close.
    ReportSettings s = report({true, true, false, true}, {300, 0, 20});
    ArrangeBands(s, true);
    EXPECT_EQ(s.detailHeight, 0);
}

TEST(BandArrangement, ADraggedBandStopsWhereTheThreeBandsFillThePage) {
    const int room = 1056 - 96;
    const ReportSettings s = report({true, true, false, true}, {100, 50, 60});
    struct Case {
        Band band;
        int dy;
        int expected;
    };
    const Case cases[] = {
        {Band::Detail, 30, 80},
        {Band::Detail, -20, 30},
        {Band::Detail, -80, 0},                 // never below 0
        {Band::Detail, 2000, room - 160},       // the others keep their room
        {Band::Header, room, room - 110},
        {Band::Footer, -60, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedBandHeight(s, c.band, bandHeight(s, c.band), c.dy), c.expected)
            << "band " << int(c.band) << " by " << c.dy;
}

TEST(BandArrangement, SaveDropsBandsOfNoHeightAndNeedsOneBandLeft) {
    ReportSettings s = report({true, true, false, true}, {30, 0, 20});
    EXPECT_TRUE(DropEmptyBands(s));
    EXPECT_TRUE(s.useHeader);
    EXPECT_FALSE(s.useDetail);
    EXPECT_TRUE(s.useFooter);

    ReportSettings none = report({false, true, false, false}, {0, 0, 0});
    EXPECT_FALSE(DropEmptyBands(none));
    EXPECT_FALSE(none.useDetail);
    // The memo band alone is a report.
    ReportSettings memo = report({false, true, true, false}, {0, 0, 0});
    EXPECT_TRUE(DropEmptyBands(memo));
}

TEST(Ruler, TicksEverySixteenthLongerAtHalvesAndNumberedAtWholeInches) {
    const auto ticks = RulerTicks(200, 16, 0.5);
    ASSERT_EQ(ticks.size(), 34u);  // x = 0, 6, ..., 198
    EXPECT_EQ(ticks[0].x, 0);
    EXPECT_EQ(ticks[1].x, 6);
    // 0.5 inch at the left edge: a half-inch mark, then sixteenths up to 1 inch.
    EXPECT_EQ(ticks[0].length, 8);
    EXPECT_EQ(ticks[1].length, 4);
    EXPECT_EQ(ticks[8].length, 16);
    EXPECT_EQ(ticks[8].inch, 1);
    EXPECT_EQ(ticks[16].length, 8);
    EXPECT_EQ(ticks[16].inch, -1);
    EXPECT_EQ(ticks[24].inch, 2);
    // Inch 0 gets its full mark but no number; a start between sixteenths counts from
    // the sixteenth below it.
    const auto fromZero = RulerTicks(20, 16, 0.0);
    EXPECT_EQ(fromZero[0].length, 16);
    EXPECT_EQ(fromZero[0].inch, -1);
    const auto between = RulerTicks(100, 16, 0.99);  // trunc(15.84) = 15
    EXPECT_EQ(between[1].inch, 1);
    EXPECT_EQ(between[1].x, 6);
}

TEST(Ruler, KeepsToTheEdgeItIsAlignedToAndIgnoresOtherAlignments) {
    QWidget page;
    page.resize(500, 300);
    THRuler ruler(&page);
    page.show();
    EXPECT_EQ(ruler.size(), QSize(768, 33));
    EXPECT_EQ(ruler.Color(), QColor(Qt::yellow));
    ruler.SetAlignHRuler(THRuler::AlignBottom);
    EXPECT_EQ(ruler.geometry(), QRect(0, 267, 500, 33));
    ruler.SetAlignHRuler(7);
    EXPECT_EQ(ruler.AlignHRuler(), THRuler::AlignBottom);
    page.resize(600, 200);
    EXPECT_EQ(ruler.geometry(), QRect(0, 167, 600, 33));
    ruler.SetAlignHRuler(THRuler::AlignNone);
    page.resize(700, 200);
    EXPECT_EQ(ruler.geometry(), QRect(0, 167, 600, 33));
}

TEST(PageLayout, PaperOrientationAndMarginsBecomePixelsAndACaption) {
    struct Case {
        PageChoice page;
        int width, height;
        const char* caption;
    };
    const Case cases[] = {
        {{false, false, {0.5, 0.5, 0.5, 0.5}}, 816, 1056, "Letter Size, Portrait"},
        {{false, true, {0.5, 0.5, 0.5, 0.5}}, 1056, 816, "Letter Size, Landscape"},
        {{true, false, {0.5, 0.5, 0.5, 0.5}}, 793, 1121, "A4 Size, Portrait"},
        {{true, true, {0.5, 0.5, 0.5, 0.5}}, 1121, 793, "A4 Size, Landscape"},
    };
    for (const Case& c : cases) {
        ReportSettings s = ReportSettings::newReport();
        ApplyPage(s, c.page);
        EXPECT_EQ(s.pageWidth, c.width) << c.caption;
        EXPECT_EQ(s.pageHeight, c.height) << c.caption;
        EXPECT_EQ(LayoutCaption(c.page), QString::fromLatin1(c.caption));
        // And back: the dialog shows what it set, also after the file's rounding.
        const PageChoice back = PageChoiceOf(s);
        EXPECT_EQ(back.a4, c.page.a4) << c.caption;
        EXPECT_EQ(back.landscape, c.page.landscape) << c.caption;
        s.pageWidth = milsToPixels(pixelsToMils(s.pageWidth));
        s.pageHeight = milsToPixels(pixelsToMils(s.pageHeight));
        EXPECT_EQ(PageChoiceOf(s).a4, c.page.a4) << c.caption << " read back";
    }
    ReportSettings s = ReportSettings::newReport();
    ApplyPage(s, {false, false, {1.25, 0.75, 2.5, 1.1}});
    EXPECT_EQ((std::array{s.leftMargin, s.topMargin, s.rightMargin, s.bottomMargin}), (std::array{120, 72, 240, 105}));
    EXPECT_DOUBLE_EQ(PageChoiceOf(s).margins[0], 1.25);
    // Margins outside what the dialog offers are kept to its range.
    ApplyPage(s, {false, false, {0.1, 3, 0.5, 0.5}});
    EXPECT_EQ(s.leftMargin, 48);
    EXPECT_EQ(s.topMargin, 240);
}

TEST(PageLayout, DefaultsAreLetterPortraitAndNoDecorations) {
    ReportSettings s = ReportSettings::newReport();
    ApplyPage(s, {true, true, {2, 2, 2, 2}});
    s.decoration(Band::Memo) = {true, true, true, true, 3, 60, layout::kBlack};
    s.detailHeight = 77;
    LayoutDefaults(s);
    EXPECT_EQ(LayoutCaption(PageChoiceOf(s)), "Letter Size, Portrait");
    EXPECT_EQ(s.pageWidth, 816);
    EXPECT_EQ(s.leftMargin, 48);
    EXPECT_EQ(s.bottomMargin, 48);
    for (const BandDecoration& d : s.decorations)
        EXPECT_EQ(d, BandDecoration{});
    EXPECT_EQ(s.detailHeight, 77) << "the bands keep their heights";
}

TEST(ReportPanel, ASizedDownBandPullsItsElementsBackInAndSaveDropsOnlyThoseFarOutside) {
    ScriptedDialogService dialogs;
    TReportPanel band(rpkDetail);
    band.resize(300, 100);
    auto place = [&band](QRect r) { return band.CreateElementOf(psLabel, r); };
    // After a sizer drag: left wholly below or beyond the band, or partly inside.
    auto* below = place(QRect(10, 120, 50, 20));
    auto* beyond = place(QRect(320, 10, 60, 20));
    auto* partly = place(QRect(100, 90, 50, 20));
    auto* tall = place(QRect(200, 150, 50, 140));
    band.PullElementsInside();
    EXPECT_EQ(below->geometry(), QRect(10, 80, 50, 20));
    EXPECT_EQ(beyond->geometry(), QRect(240, 10, 60, 20));
    EXPECT_EQ(partly->geometry(), QRect(100, 90, 50, 20));
    EXPECT_EQ(tall->Top(), 0);

    // Save's rule: more than 10 pixels past the bottom or right edge is removed.
    TReportPanel saved(rpkHeader);
    saved.resize(300, 100);
    struct Case {
        QPoint at;
        bool kept;
    };
    const Case cases[] = {{{0, 108}, true}, {{0, 110}, true}, {{0, 111}, false}, {{0, 112}, false},
                          {{308, 0}, true}, {{311, 0}, false}, {{0, 0}, true}};
    std::vector<QPointer<layout::TGGraphicControl>> made;
    for (const Case& c : cases)
        made.emplace_back(saved.CreateElementOf(psLine, QRect(c.at, QSize(60, 20))));
    saved.DropStrayElements();
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(!made[i].isNull(), cases[i].kept) << cases[i].at.x() << "," << cases[i].at.y();
}
