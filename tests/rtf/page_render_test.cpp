// Pages drawn onto the report canvas and recorded for the preview: as many as the layout
// makes, each with its text where the layout puts it.
#include "rtf/rich_document.h"
#include "print/report_filer.h"
#include "print/report_stream.h"
#include "tests/print/recording_canvas.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel::print;
using namespace qorvel::rtf;

namespace {

constexpr double kTwip = 1.0 / 1440;
constexpr double kArial10Line = 230 * kTwip;  // single spacing of 10 pt Arial: 11.5 pt

QByteArray letter(const QByteArray& paragraphs) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440"
           "\\f0\\fs20 " +
           paragraphs + "}";
}

// Renders every page the way the letters do, one canvas page per document page, into
// the recording the preview plays back; returns the text each page plays back.
struct Rendered {
    std::vector<std::vector<TextOp>> pages;
    QList<int> nextStarts;
};

std::unique_ptr<Rendered> render(const RichDocument& doc, QRectF area) {
    auto r = std::make_unique<Rendered>();
    QByteArray stream;
    TReportFiler filer(stream, PrinterDevice::shared());
    filer.OnPrint = [&](TBaseReport& c) {
        int start = 0;
        do {
            start = doc.renderPage(c, area, start);
            r->nextStarts << start;
            if (start > 0)
                c.NewPage();
        } while (start > 0 && r->nextStarts.size() < 100);
    };
    EXPECT_TRUE(filer.Execute());
    const std::optional<StreamPlayer> player = StreamPlayer::open(stream);
    EXPECT_TRUE(player.has_value());
    for (int i = 0; player && i < player->pageCount(); ++i) {
        struct Texts : PageSink {
            std::vector<TextOp> ops;
            void beginPage(const PageInfo&) override {}
            void draw(const DrawOp& op) override {
                if (const auto* t = std::get_if<TextOp>(&op))
                    ops.push_back(*t);
            }
            void endPage() override {}
        } texts;
        EXPECT_TRUE(player->play(i, texts));
        r->pages.push_back(texts.ops);
    }
    return r;
}

std::vector<TextOp> textsOf(const RecordingCanvas::Page& page) {
    std::vector<TextOp> out;
    for (const auto& op : page.ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            out.push_back(*t);
    return out;
}

const TextOp* find(const std::vector<TextOp>& ops, const QString& text) {
    for (const TextOp& t : ops)
        if (t.text == text)
            return &t;
    ADD_FAILURE() << "not drawn: " << text.toStdString();
    return nullptr;
}

double widthOf(const TextOp& t) {
    RecordingCanvas c;
    c.SetFont(t.font.name, t.font.size);
    c.SetFontBold(t.font.bold);
    c.SetFontItalic(t.font.italic);
    return c.TextWidth(t.text);
}

TEST(PageRender, TwoPagesWithTheirTextWhereTheLayoutPutsIt) {
    RichDocument doc;
    doc.loadRtf(
        letter("\\qr June 3, 2024\\par\\pard Dear reader,\\par\\qc Centred\\par\\pard\\li1440 Indented\\par"
               "\\pard\\tx2520 Name:\\tab Value\\par"
               "\\pard\\pagebb Second page\\par"));
    const QRectF area = doc.pageSettings().contentInches();
    ASSERT_EQ(area, QRectF(1, 1, 6.5, 9));
    const auto r = render(doc, area);
    ASSERT_EQ(r->pages.size(), 2u);
    ASSERT_EQ(r->nextStarts.size(), 2);
    EXPECT_EQ(r->nextStarts[0], doc.text().find("Second page").selectionStart());
    EXPECT_EQ(r->nextStarts[1], 0);

    const std::vector<TextOp> one = r->pages[0];
    const std::vector<TextOp> two = r->pages[1];
    QStringList texts;
    for (const TextOp& t : one)
        texts << t.text;
    EXPECT_EQ(texts, QStringList({"June 3, 2024", "Dear reader,", "Centred", "Indented", "Name:", "Value"}));
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].text, "Second page");
    EXPECT_EQ(two[0].font.name, "Arial");
    EXPECT_EQ(two[0].font.size, 10);

    const TextOp* date = find(one, "June 3, 2024");
    const TextOp* dear = find(one, "Dear reader,");
    ASSERT_TRUE(date && dear);
    // The first baseline sits one ascent below the top margin; lines follow at the font's spacing.
    EXPECT_GT(date->y, 1.0 + 0.8 * 10 / 72.0);
    EXPECT_LT(date->y, 1.0 + kArial10Line);
    EXPECT_NEAR(dear->y - date->y, kArial10Line, kTwip);
    EXPECT_NEAR(two[0].y, date->y, kTwip);  // the second page starts at the top again
    // Alignment, indents and tab stops, measured from the text area's edges.
    EXPECT_NEAR(date->x + widthOf(*date), 7.5, 0.002);
    EXPECT_DOUBLE_EQ(dear->x, 1.0);
    const TextOp* centred = find(one, "Centred");
    ASSERT_TRUE(centred);
    EXPECT_NEAR(centred->x + widthOf(*centred) / 2, 4.25, 0.002);
    EXPECT_NEAR(find(one, "Indented")->x, 2.0, 1e-9);
    EXPECT_NEAR(find(one, "Value")->x, 1.0 + 2520 * kTwip, 1e-9);
    EXPECT_DOUBLE_EQ(two[0].x, 1.0);
}

TEST(PageRender, LongTextRunsOntoTheNextPageWithNothingLost) {
    QByteArray paragraphs;
    for (int i = 1; i <= 70; ++i)
        paragraphs += "Line " + QByteArray::number(i) + "\\par ";
    RichDocument doc;
    doc.loadRtf(letter(paragraphs));
    const QRectF area = doc.pageSettings().contentInches();
    const auto r = render(doc, area);
    const int perPage = int(9.0 / kArial10Line);  // 56 lines of 11.5 pt fit in 9 inches
    ASSERT_EQ(r->pages.size(), 2u);
    QStringList drawn;
    for (const auto& page : r->pages) {
        for (const TextOp& t : page) {
            drawn << t.text;
            EXPECT_LE(t.y, area.bottom()) << t.text.toStdString();
        }
    }
    EXPECT_EQ(r->pages[0].size(), size_t(perPage));
    EXPECT_EQ(r->pages[1].front().text, QStringLiteral("Line %1").arg(perPage + 1));
    EXPECT_EQ(drawn.size(), 70);
    EXPECT_EQ(drawn.last(), "Line 70");
}

TEST(PageRender, JustifiedLinesFillTheWidthButTheLastOne) {
    RichDocument doc;
    doc.loadRtf(letter("\\qj " + QByteArray("Words fill the justified line evenly. ").repeated(10) + "The end.\\par"));
    const auto r = render(doc, QRectF(1, 1, 6.5, 9));
    const std::vector<TextOp> ops = r->pages[0];
    const double firstLine = ops.front().y;
    const TextOp* lastOfFirstLine = nullptr;
    for (const TextOp& t : ops) {
        EXPECT_FALSE(t.text.contains(QLatin1Char(' '))) << "one word a piece";
        if (t.y == firstLine)
            lastOfFirstLine = &t;
    }
    ASSERT_TRUE(lastOfFirstLine);
    EXPECT_NEAR(lastOfFirstLine->x + widthOf(*lastOfFirstLine), 7.5, 0.002);
    const TextOp& last = ops.back();
    EXPECT_LT(last.x + widthOf(last), 7.0);
}

TEST(PageRender, ZoomScalesTheDrawingAndKeepsTheBreaks) {
    RichDocument doc;
    doc.loadRtf(letter(QByteArray("Zoomed text wraps at the same words. ").repeated(10) + "\\par"));
    const auto plain = render(doc, QRectF(1, 1, 6.5, 9));
    doc.setZoom(200);
    const auto zoomed = render(doc, QRectF(0.5, 0.5, 13, 18));
    const std::vector<TextOp> a = plain->pages[0];
    const std::vector<TextOp> b = zoomed->pages[0];
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 1u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_NEAR(b[i].x - 0.5, 2 * (a[i].x - 1), 1e-9);
        EXPECT_NEAR(b[i].y - 0.5, 2 * (a[i].y - 1), 1e-9);
        EXPECT_EQ(b[i].font.size, 2 * a[i].font.size);
    }
}

TEST(PageRender, StylesReachTheCanvas) {
    RichDocument doc;
    doc.loadRtf(
        letter("{\\colortbl;\\red192\\green0\\blue0;}plain {\\b\\i\\ul\\strike\\cf1 styled} x{\\super 2}\\par"));
    const auto r = render(doc, QRectF(1, 1, 6.5, 9));
    const std::vector<TextOp> ops = r->pages[0];
    const TextOp* styled = find(ops, "styled");
    const TextOp* plain = find(ops, "plain ");
    const TextOp* power = find(ops, "2");
    ASSERT_TRUE(styled && plain && power);
    EXPECT_TRUE(styled->font.bold && styled->font.italic && styled->font.underline && styled->font.strikeOut);
    EXPECT_EQ(styled->font.color, qRgb(192, 0, 0));
    EXPECT_FALSE(plain->font.bold || plain->font.italic || plain->font.underline || plain->font.strikeOut);
    EXPECT_EQ(plain->font.color, qRgb(0, 0, 0));
    EXPECT_LT(power->font.size, 10);
    EXPECT_LT(power->y, plain->y);  // raised
}

TEST(PageRender, CanvasIsLeftAsItWas) {
    RichDocument doc;
    doc.loadRtf(letter("text\\par"));
    RecordingCanvas c;
    c.UnitsFactor = 2.54;  // the caller works in centimetres
    c.OnPrint = [&](TBaseReport& r) {
        r.SetFont("Courier New", 7);
        r.SetFontBold(true);
        r.SetCursor(2.54, 5.08);
        r.TextOpaque = true;
        EXPECT_EQ(doc.renderPage(r, QRectF(1, 1, 6.5, 9), 0), 0);
        EXPECT_EQ(r.font().name, "Courier New");
        EXPECT_EQ(r.font().size, 7);
        EXPECT_TRUE(r.font().bold);
        EXPECT_DOUBLE_EQ(r.CursorX(), 1.0);
        EXPECT_DOUBLE_EQ(r.CursorY(), 2.0);
        EXPECT_TRUE(r.TextOpaque);
        // Past the end there is nothing to draw.
        EXPECT_EQ(doc.renderPage(r, QRectF(1, 1, 6.5, 9), 10000), 0);
    };
    ASSERT_TRUE(c.Execute());
    const std::vector<TextOp> ops = textsOf(c.pages[0]);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].x, 1.0);  // inches, whatever the caller's units
    EXPECT_FALSE(ops[0].opaque);
}

}  // namespace
