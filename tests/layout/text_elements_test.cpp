// Text elements: their layout rules, rotation, 3D copies, counters, dates, page
// numbers, symbols and text blocks, on screen and as printed.
#include "layout/base_panel.h"
#include "layout/counter_label.h"
#include "layout/date_time_label.h"
#include "layout/element_canvas.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/symbol_fonts.h"
#include "layout/symbol_label.h"
#include "layout/word_wrap.h"

#include "recording_canvas.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

// Notes what an element draws, on screen or on paper.
struct TextLog final : ElementCanvas {
    explicit TextLog(bool screen, bool printing = false) : ElementCanvas(printing), screen(screen) {}
    bool screen;
    QStringList texts;
    std::vector<ElementColor> colors;
    bool onScreen() const override { return screen; }
    void fillBackground(QSize, ElementColor) override {}
    void setFont(const ElementFont&, double, int) override {}
    void text(const QRectF&, QPointF, const QString& t, ElementColor c) override {
        texts << t;
        colors.push_back(c);
    }
    double textWidth(const QString& t) const override { return 7.0 * t.size(); }
    double lineAdvance() const override { return 15; }
};

// Runs one page on the recording canvas.
std::vector<TextRectOp> printed(const std::function<void(TBaseReport&)>& draw) {
    RecordingCanvas canvas;
    canvas.OnPrint = draw;
    EXPECT_TRUE(canvas.Execute());
    return canvas.all<TextRectOp>();
}

TEST(TextLayout, ATenPointLabelKeepsItsWidthAndGetsItsHeightCut) {
    // Arial (Liberation Sans) at 10 points is a cell of 15 pixels with 2 of internal
    // leading: line height 17, so the height becomes trunc(1.2 × 17) = 20.
    TGPLabel label;
    ASSERT_EQ(label.size(), QSize(142, 33));
    label.EnsureLayout();
    EXPECT_EQ(label.size(), QSize(142, 20));
    label.SetBounds(0, 0, 142, 12);
    label.EnsureLayout();
    EXPECT_EQ(label.Height(), 17) << "too low becomes the line height";
}

TEST(TextLayout, TurningSwapsTheSidesThenFitsTheLengthToTheText) {
    TGPLabel label;
    label.SetAngle(90);
    EXPECT_EQ(label.size(), QSize(33, 142)) << "swapped before layout";
    label.EnsureLayout();
    // "Text " is 29 pixels wide: the length is cut to trunc(1.2 × 29), the thickness
    // to trunc(1.2 × 17).
    EXPECT_EQ(label.size(), QSize(20, 34));
    label.SetAngle(45);
    EXPECT_EQ(label.Angle(), 90) << "only quarter turns are taken";
    label.SetAngle(0);
    EXPECT_EQ(label.size(), QSize(34, 20));
}

TEST(TextLayout, RotatedTextStartsAtTheCornerItsDirectionNeeds) {
    const struct {
        int angle;
        QPoint origin;
    } cases[] = {{90, {0, 33}}, {180, {57, 17}}, {270, {17, 0}}};
    for (const auto& c : cases) {
        TGPLabel label;
        label.SetAngle(c.angle);
        label.EnsureLayout();
        EXPECT_EQ(label.MainOrigin(), c.origin) << c.angle;
    }
}

TEST(TextLayout, ShadowAndHighlightMakeRoomOnTheirSides) {
    TGPLabel label;
    label.SetDirectionShadow(sdDownRight);
    label.SetDepthShadow(3);
    label.SetDirectionHighlight(hdUpLeft);
    label.SetDepthHighlight(5);
    label.EnsureLayout();
    EXPECT_EQ(label.MainOrigin(), QPoint(5, 5));
    EXPECT_EQ(label.ShadowOrigin(), QPoint(8, 8));
    EXPECT_EQ(label.HighlightOrigin(), QPoint(0, 0));
    EXPECT_EQ(label.Height(), 30) << "thickness 17 + 3 + 5, cut to trunc(1.2 × 25)";
}

TEST(TextLayout, AlignmentPlacesUnrotatedText) {
    const struct {
        TAlignment alignment;
        int x;
    } cases[] = {{taLeftJustify, 0}, {taRightJustify, 142 - 29}, {taCenter, 71 - 14}};
    for (const auto& c : cases) {
        TGPLabel label;
        label.SetAlignment(c.alignment);
        label.EnsureLayout();
        EXPECT_EQ(label.MainOrigin().x(), c.x) << c.alignment;
    }
}

TEST(TextLayout, GrowToTextWidensButNeverShrinks) {
    TGPLabel label;
    label.SetCaption(QStringLiteral("A much longer caption than before"));
    label.GrowToText();
    const int wide = label.Width();
    EXPECT_GT(wide, 142);
    label.SetCaption(QStringLiteral("x"));
    label.GrowToText();
    EXPECT_EQ(label.Width(), wide);
}

TEST(TextPaint, PaperShowsOnlyCopiesWithADepthAndADirection) {
    const struct {
        TShadowDirection direction;
        int depth;
        int printedTexts;
    } cases[] = {{sdDownRight, 0, 1}, {sdDownRight, 2, 2}, {sdNone, 2, 1}};
    for (const auto& c : cases) {
        TGPLabel label;
        label.SetDirectionShadow(c.direction);
        label.SetDepthShadow(c.depth);
        TextLog screen(true);
        label.PaintOn(screen);
        EXPECT_EQ(screen.texts.size(), c.printedTexts) << "the screen skips copies lying under the text";
        const auto ops = printed([&](TBaseReport& r) { label.PrintTo(r, 0, 0); });
        EXPECT_EQ(int(ops.size()), c.printedTexts) << c.direction << " depth " << c.depth;
        EXPECT_EQ(ops.back().font.color, 0xFF000000) << "the text itself comes last, in the font colour";
    }
}

TEST(TextPaint, PrintedTextLiesWhereTheElementLiesAtNinetySixToTheInch) {
    TGPLabel label;
    label.SetBounds(96, 48, 142, 33);
    label.SetCaption(QStringLiteral("Hello"));
    label.SetTransparent(false);
    label.SetBackColor(kAqua);
    RecordingCanvas canvas;
    canvas.OnPrint = [&](TBaseReport& r) { label.PrintTo(r, 0.25, 0.5); };
    ASSERT_TRUE(canvas.Execute());
    const auto texts = canvas.all<TextRectOp>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0].x, 1.25);
    EXPECT_DOUBLE_EQ(texts[0].y, 1.0);
    EXPECT_NEAR(texts[0].x1, 1.22, 1e-9) << "the box reaches 0.03 inch further left";
    EXPECT_EQ(texts[0].font.size, 10);
    const auto boxes = canvas.all<ShapeOp>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 0.25 + (96 + 142 - 1) / 96.0) << "the background stops a pixel short";
    EXPECT_EQ(boxes[0].pen.style, PenStyle::Clear);
}

TEST(Counter, NumbersRepeatAndPadAsSet) {
    TGBasePanel panel;
    auto* counter = new TGCounterLabel(&panel);
    counter->SetStartingnumber(1000);
    counter->SetRepeatEach(2);
    counter->SetLeadingZeros(6);
    QStringList labels;
    for (int i = 0; i < 4; ++i) {
        labels << counter->CounterText();
        panel.AdvanceAll();
    }
    EXPECT_EQ(labels, QStringList({"001000", "001000", "001001", "001001"}));
    counter->SetTextBefore(QStringLiteral("No. "));
    counter->SetLeadingZeros(0);
    panel.RestartAll();
    EXPECT_EQ(counter->CounterText(), "No. 1000");
    counter->SetRepeatEach(0);
    for (int i = 0; i < 5; ++i)
        panel.AdvanceAll();
    EXPECT_EQ(counter->CurrentValue(), 1000) << "a repeat of 0 never advances";
    const auto ops = printed([&](TBaseReport& r) { counter->PrintTo(r, 0, 0); });
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().text, "No. 1000");
}

TEST(DateTime, ATimeWithoutADateStartsWithABlank) {
    TGDateTimeLabel label;
    const QDateTime when(QDate(2026, 3, 4), QTime(14, 5, 6));
    label.SetDateFormat(dtfDateNone);
    label.SetTimeFormat(dtfTimeShort);
    EXPECT_TRUE(label.TextAt(when).startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(label.TextAt(when).contains(QStringLiteral("05")));
    label.SetDateFormat(dtfDateShort);
    label.SetTimeFormat(dtfTimeNone);
    EXPECT_TRUE(label.TextAt(when).contains(QStringLiteral("2026")));
    EXPECT_FALSE(label.TextAt(when).endsWith(QLatin1Char(' ')));
}

TEST(PageNumber, ShowsHashesOnScreenAndThePageOnPaper) {
    TGPageNumberLabel label;
    TextLog screen(true, true);
    label.PaintOn(screen);
    EXPECT_EQ(screen.texts.last(), "##");
    RecordingCanvas canvas;
    canvas.OnPrint = [&](TBaseReport& r) {
        r.NewPage();
        r.NewPage();
        label.PrintTo(r, 0, 0);
    };
    ASSERT_TRUE(canvas.Execute());
    EXPECT_EQ(canvas.all<TextRectOp>().back().text, "3");
}

TEST(Symbol, FitsItselfToItsCharacterAndIgnoresTheSurfaceFont) {
    TGSymbolLabel symbol;
    EXPECT_EQ(symbol.Font().name(), "WingDings");
    EXPECT_EQ(symbol.Caption(), "[");
    symbol.SetBounds(10, 10, 300, 300);
    EXPECT_LT(symbol.Width(), 60);
    EXPECT_GT(symbol.Width(), 10);
    const QSize fitted = symbol.size();
    symbol.ApplyFont(ElementFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(symbol.Font().name(), "WingDings");
    symbol.SetBounds(10, 10, 5, 5);
    EXPECT_EQ(symbol.size(), fitted);
}

TEST(Symbol, SymbolFontsDrawPictogramsNotLetters) {
    // The yin-yang of WingDings "[" and the alpha of Symbol "a".
    const DrawableText yinYang = drawableText(QStringLiteral("WingDings"), QStringLiteral("["));
    EXPECT_EQ(yinYang.text, QString(QChar(0x262F)));
    const DrawableText box = drawableText(QStringLiteral("WingDings"), QString(symbolChar(0xA8)));
    EXPECT_EQ(box.family, "Wingdings") << "Wine's face has this one";
    const DrawableText alpha = drawableText(QStringLiteral("Symbol"), QStringLiteral("a"));
    EXPECT_EQ(alpha.family, "Symbol");
    registerSymbolFonts();
    for (const DrawableText& d : {yinYang, box, alpha}) {
        QFont f(d.family);
        f.setPixelSize(24);
        EXPECT_TRUE(QFontMetricsF(f).inFont(d.text.at(0)) || QFontMetricsF(f).inFontUcs4(d.text.toUcs4().at(0)))
            << d.family.toStdString() << " lacks its symbol";
    }
    EXPECT_EQ(symbolCode(symbolChar(0x80)), 0x80);
}

TEST(MultiLine, AnEmptyBlockShowsAPlaceholderAndPrintsNothing) {
    const struct {
        QStringList items;
        bool blank;
    } cases[] = {{{}, true}, {{"   "}, true}, {{"", ""}, false}, {{"One"}, false}};
    for (const auto& c : cases) {
        TGMultiLineLabel block;
        block.SetItems(c.items);
        TextLog screen(true);
        block.PaintOn(screen);
        const auto ops = printed([&](TBaseReport& r) { block.PrintTo(r, 0, 0); });
        if (c.blank) {
            EXPECT_EQ(screen.texts, QStringList({"<blank>"})) << c.items.join('|').toStdString();
            EXPECT_TRUE(ops.empty());
        } else {
            EXPECT_EQ(screen.texts, c.items);
        }
    }
}

TEST(MultiLine, LinesStopAtTheBottomAndAlignWithinTheWidth) {
    TGMultiLineLabel block;
    block.SetBounds(0, 0, 100, 40);
    block.SetItems({"one", "two", "three", "four"});
    block.SetAlignment(taRightJustify);
    TextLog screen(true);
    block.PaintOn(screen);
    EXPECT_EQ(screen.texts, QStringList({"one", "two", "three"})) << "the third starts at 30, inside 40";
    const auto ops = printed([&](TBaseReport& r) { block.PrintTo(r, 0, 0); });
    ASSERT_EQ(ops.size(), 3u) << "10 points advance 1/6 inch: 0, 16 and 32 pixels";
    EXPECT_NEAR(ops[0].y2, 16 / 96.0, 1e-9);
    EXPECT_NEAR(ops[2].y2, 40 / 96.0, 1e-9) << "the last band is cut at the bottom";
}

TEST(WordWrap, BreaksAtBlanksLikeAnEditBox) {
    auto width = [](const QString& s) { return 10.0 * s.size(); };
    const struct {
        QStringList in;
        double width;
        QStringList out;
    } cases[] = {
        {{"short"}, 100, {"short"}},
        {{"one two three"}, 80, {"one two ", "three"}},
        {{"abcdefghijkl"}, 50, {"abcde", "fghij", "kl"}},
        {{"a bb", "cc dd"}, 30, {"a ", "bb", "cc ", "dd"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapLines(c.in, c.width, width), c.out) << c.in.join('|').toStdString();
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\rc\nd")), QStringList({"a", "b", "c", "d"}));
}

TEST(WordWrap, TheBlockRewrapsWhenItsWidthChanges) {
    TGMultiLineLabel block;
    block.SetItems({"Several words that will not fit on one narrow line"});
    block.SetWordWrap(true);
    const qsizetype wide = block.Lines().size();
    block.SetWidth(60);
    EXPECT_GT(block.Lines().size(), wide);
    EXPECT_EQ(block.Items().size(), 1) << "the lines typed stay as they are";
}

}  // namespace
