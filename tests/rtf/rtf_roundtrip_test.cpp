// Read, write, read: every formatting feature comes back as it was.
#include "document_snapshot.h"
#include "rtf/rich_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

namespace {

// Builds a document paragraph by paragraph, run by run.
class Builder {
public:
    explicit Builder(RichDocument& doc) : cursor_(&doc.text()) {}

    Builder& para(const ParagraphAttributes& a = {}, const CharAttributes& mark = {}) {
        if (started_)
            cursor_.insertBlock();
        started_ = true;
        cursor_.setBlockFormat(blockFormat(a));
        cursor_.setBlockCharFormat(charFormat(mark));
        return *this;
    }
    Builder& run(const QString& text, const CharAttributes& a = {}) {
        cursor_.insertText(text, charFormat(a));
        return *this;
    }

private:
    QTextCursor cursor_;
    bool started_ = false;
};

CharAttributes chars(std::function<void(CharAttributes&)> change) {
    CharAttributes a;
    change(a);
    return a;
}

ParagraphAttributes paragraph(std::function<void(ParagraphAttributes&)> change) {
    ParagraphAttributes a;
    change(a);
    return a;
}

// Writes the document and reads it back; the report must be clean.
std::unique_ptr<RichDocument> writtenAndRead(const RichDocument& doc) {
    auto back = std::make_unique<RichDocument>();
    const ReadReport report = back->loadRtf(doc.toRtf());
    EXPECT_TRUE(report.clean()) << report.summary().toStdString();
    return back;
}

TEST(RtfRoundTrip, EveryFormattingFeature) {
    const struct {
        const char* feature;
        std::function<void(Builder&)> build;
    } cases[] = {
        {"fonts",
         [](Builder& b) {
             b.para()
                 .run("serif ", chars([](auto& a) { a.family = "Times New Roman"; }))
                 .run("sans ", chars([](auto& a) { a.family = "Arial"; }))
                 .run("named oddly", chars([](auto& a) { a.family = "Caf\u00e9 {Display}"; }))
                 // Characters body text writes as control symbols, which readers skip in a name.
                 .run("hyphens", chars([](auto& a) { a.family = "Soft\u00adHyphen\u2011Sans"; }));
         }},
        {"sizes",
         [](Builder& b) {
             b.para().run("8 ", chars([](auto& a) { a.pointSize = 8; }));
             b.run("10.5 ", chars([](auto& a) { a.pointSize = 10.5; }));
             b.run("72", chars([](auto& a) { a.pointSize = 72; }));
         }},
        {"styles",
         [](Builder& b) {
             b.para()
                 .run("bold ", chars([](auto& a) { a.bold = true; }))
                 .run("italic ", chars([](auto& a) { a.italic = true; }))
                 .run("underline ", chars([](auto& a) { a.underline = true; }))
                 .run("strike ", chars([](auto& a) { a.strike = true; }))
                 .run("all", chars([](auto& a) { a.bold = a.italic = a.underline = a.strike = true; }))
                 .run("plain");
         }},
        {"colours",
         [](Builder& b) {
             b.para()
                 .run("blue ", chars([](auto& a) { a.color = QColor(31, 56, 100); }))
                 .run("red ", chars([](auto& a) { a.color = QColor(192, 0, 0); }))
                 .run("automatic ")
                 .run("blue again", chars([](auto& a) { a.color = QColor(31, 56, 100); }));
         }},
        {"super- and subscript",
         [](Builder& b) {
             b.para()
                 .run("x")
                 .run("2", chars([](auto& a) { a.position = VerticalPosition::Superscript; }))
                 .run(" H")
                 .run("2", chars([](auto& a) { a.position = VerticalPosition::Subscript; }))
                 .run("O");
         }},
        {"alignment",
         [](Builder& b) {
             for (Alignment al : {Alignment::Left, Alignment::Center, Alignment::Right, Alignment::Justify})
                 b.para(paragraph([al](auto& a) { a.alignment = al; })).run("aligned text");
         }},
        {"indents",
         [](Builder& b) {
             b.para(paragraph([](auto& a) {
                  a.leftIndent = 1440, a.rightIndent = 720, a.firstLineIndent = 360;
              })).run("indented");
             b.para(paragraph([](auto& a) { a.leftIndent = 720, a.firstLineIndent = -360; })).run("1.\thanging");
         }},
        {"spacing",
         [](Builder& b) {
             b.para(paragraph([](auto& a) { a.spaceBefore = 240, a.spaceAfter = 120; })).run("spaced");
             b.para(paragraph([](auto& a) { a.lineSpacing = 360, a.lineMultiple = true; })).run("one and a half");
             b.para(paragraph([](auto& a) { a.lineSpacing = 480, a.lineMultiple = true; })).run("double");
             b.para(paragraph([](auto& a) { a.lineSpacing = 300; })).run("at least 15 pt");
             b.para(paragraph([](auto& a) { a.lineSpacing = -300; })).run("exactly 15 pt");
         }},
        {"tab stops",
         [](Builder& b) {
             b.para(paragraph([](auto& a) {
                  a.tabs = {
                      {1440, TabStop::Left}, {2880, TabStop::Center}, {4320, TabStop::Decimal}, {7200, TabStop::Right}};
              })).run("a\tb\t1.5\tz");
         }},
        {"page breaks and keep with next",
         [](Builder& b) {
             b.para(paragraph([](auto& a) { a.keepWithNext = true; })).run("heading");
             b.para().run("first page");
             b.para(paragraph([](auto& a) { a.pageBreakBefore = true; })).run("second page");
         }},
        {"characters",
         [](Builder& b) {
             b.para().run("caf\u00e9 \u20ac \u0141\u00f3d\u017a \u6771\u4eac \u03b1 \U0001F600 \u201cq\u201d");
             b.para().run("tab\tline\u2028break no\u00a0break soft\u00adhyphen non\u2011breaking \\ { }");
         }},
        {"empty paragraphs keep their font",
         [](Builder& b) {
             b.para({}, chars([](auto& a) { a.family = "Arial", a.pointSize = 20; }));
             b.para().run("middle");
             b.para({}, chars([](auto& a) { a.pointSize = 8; }));
             b.para({}, chars([](auto& a) { a.pointSize = 9; }));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        RichDocument doc;
        Builder b(doc);
        c.build(b);
        const auto back = writtenAndRead(doc);
        EXPECT_EQ(snapshot(back->text()), snapshot(doc.text()));
        // Written again, it is the same RTF.
        EXPECT_EQ(back->toRtf(), doc.toRtf());
    }
}

TEST(RtfRoundTrip, PageSettings) {
    for (const PageSettings& page : {PageSettings{}, PageSettings{11906, 16838, 1417, 1134, 1417, 1134},
                                     PageSettings{15840, 12240, 0, 0, 360, 360}}) {
        RichDocument doc;
        doc.setPageSettings(page);
        EXPECT_EQ(writtenAndRead(doc)->pageSettings(), page);
    }
}

// What real writers produce survives being written by us.
TEST(RtfRoundTrip, EveryFixture) {
    for (const char* name : {"plain.libreoffice.rtf", "plain.abiword.rtf", "plain.pandoc.rtf", "styled.libreoffice.rtf",
                             "styled.abiword.rtf", "styled.pandoc.rtf", "a4-intl.libreoffice.rtf",
                             "a4-intl.abiword.rtf", "a4-intl.pandoc.rtf"}) {
        SCOPED_TRACE(name);
        RichDocument doc;
        QString error;
        ASSERT_TRUE(doc.loadFile(fixturePath(QString::fromLatin1(name)), &error)) << error.toStdString();
        const auto back = writtenAndRead(doc);
        EXPECT_EQ(snapshot(back->text()), snapshot(doc.text()));
        EXPECT_EQ(back->pageSettings(), doc.pageSettings());
    }
}

}  // namespace
