// The document the letters work with: the finder that merges fields, copying, clearing,
// files, inserting RTF.
#include "document_snapshot.h"
#include "rtf/rich_document.h"
#include "rtf/text_finder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

namespace {

CharAttributes bold() {
    CharAttributes a;
    a.bold = true;
    return a;
}

// "Dear " plain, "[First]" bold, ", [Last]." plain; a second paragraph with "[First]" again.
void letter(RichDocument& doc) {
    QTextCursor c(&doc.text());
    c.insertText("Dear ", charFormat({}));
    c.insertText("[First]", charFormat(bold()));
    c.insertText(", [Last].", charFormat({}));
    c.insertBlock();
    c.insertText("Bye [First]", charFormat({}));
}

int replaceAll(QTextDocument& doc, const QString& token, const QString& value,
               Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    TextFinder finder(doc);
    finder.toStart();
    int n = 0;
    while (finder.findNext(token, cs)) {
        finder.replace(value);
        ++n;
    }
    return n;
}

TEST(TextFinder, ReplacesKeepingTheAttributesOfTheFoundText) {
    RichDocument doc;
    letter(doc);
    EXPECT_EQ(replaceAll(doc.text(), "[First]", "Ann"), 2);
    EXPECT_EQ(replaceAll(doc.text(), "[Last]", "Lee"), 1);
    EXPECT_EQ(doc.plainText(), "Dear Ann, Lee.\nBye Ann\n");
    EXPECT_EQ(attributesOf(doc.text(), ", Lee."), CharAttributes{});
    EXPECT_EQ(attributesOf(doc.text(), "Ann"), bold());
    EXPECT_EQ(attributesOf(doc.text(), "Lee"), CharAttributes{});
}

TEST(TextFinder, MixedAttributesFollowTheFirstCharacter) {
    RichDocument doc;
    QTextCursor c(&doc.text());
    c.insertText("[Fi", charFormat(bold()));
    c.insertText("rst] x", charFormat({}));
    EXPECT_EQ(replaceAll(doc.text(), "[First]", "Ann"), 1);
    EXPECT_EQ(attributesOf(doc.text(), "Ann"), bold());
}

TEST(TextFinder, ValuesAreNeverSearchedAgain) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"[First]", "Dear [First], [Last].\nBye [First]\n"},
        {"[[First]]", "Dear [[First]], [Last].\nBye [[First]]\n"},
        {"", "Dear , [Last].\nBye \n"},
        {"a\r\nb\rc\nd", "Dear a\nb\nc\nd, [Last].\nBye a\nb\nc\nd\n"},  // line breaks inside the paragraph
    };
    for (const auto& c : cases) {
        RichDocument doc;
        letter(doc);
        EXPECT_EQ(replaceAll(doc.text(), "[First]", c.value), 2) << c.value;
        EXPECT_EQ(doc.plainText(), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(doc.text().blockCount(), 2) << c.value;
    }
}

TEST(TextFinder, MatchesLieWithinOneParagraphAndFollowTheCase) {
    RichDocument doc;
    QTextCursor c(&doc.text());
    c.insertText("[Fir");
    c.insertBlock();
    c.insertText("st] [first] [FIRST]");
    EXPECT_EQ(replaceAll(doc.text(), "[First]", "x"), 0);
    EXPECT_EQ(replaceAll(doc.text(), "[First]", "x", Qt::CaseInsensitive), 2);
    TextFinder finder(doc.text());
    EXPECT_FALSE(finder.findNext(""));
    EXPECT_TRUE(finder.match().isNull());
    finder.replace("ignored without a match");
    EXPECT_EQ(doc.plainText(), "[Fir\nst] x x\n");
}

TEST(RichDocument, CopyTakesTheWholeContentAndPage) {
    for (const char* name : {"styled.libreoffice.rtf", "plain.abiword.rtf"}) {
        SCOPED_TRACE(name);
        RichDocument source;
        ASSERT_TRUE(source.loadFile(fixturePath(QString::fromLatin1(name)), nullptr));
        RichDocument copy;
        copy.loadRtf("{\\rtf1 old text}");
        copy.copyFrom(source);
        EXPECT_EQ(snapshot(copy.text()), snapshot(source.text()));
        EXPECT_EQ(copy.pageSettings(), source.pageSettings());
        // The copy is a document of its own.
        replaceAll(copy.text(), "[First]", "Ann");
        EXPECT_TRUE(source.plainText().contains("[First]"));
        EXPECT_FALSE(copy.plainText().contains("[First]"));
    }
}

TEST(RichDocument, ClearEmptiesTheTextAndKeepsThePage) {
    RichDocument doc;
    doc.loadRtf("{\\rtf1\\paperw11906 text}");
    doc.clear();
    EXPECT_EQ(doc.plainText(), "\n");
    EXPECT_EQ(doc.pageSettings().width, 11906);
}

TEST(RichDocument, FilesAndTheirErrors) {
    QTemporaryDir dir;
    RichDocument doc;
    doc.loadRtf("{\\rtf1\\paperw11906 kept}");
    QString error;
    const QString missing = dir.filePath("missing.rtf");
    EXPECT_FALSE(doc.loadFile(missing, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_EQ(doc.plainText(), "kept\n");

    const QString unwritable = dir.filePath("no/such/folder/x.rtf");
    EXPECT_FALSE(doc.saveFile(unwritable, &error));
    EXPECT_TRUE(error.contains(unwritable)) << error.toStdString();

    const QString path = dir.filePath("letter.rtf");
    ASSERT_TRUE(doc.saveFile(path, &error)) << error.toStdString();
    RichDocument back;
    ReadReport report;
    ASSERT_TRUE(back.loadFile(path, &error, &report));
    EXPECT_TRUE(report.clean());
    EXPECT_EQ(back.plainText(), "kept\n");
    EXPECT_EQ(back.pageSettings().width, 11906);
}

TEST(RichDocument, InsertRtfAtTheCursor) {
    RichDocument doc;
    doc.loadRtf("{\\rtf1\\paperw11906 one three}");
    QTextCursor at(&doc.text());
    at.setPosition(4);
    const ReadReport report = doc.insertRtf(at, "{\\rtf1\\paperw5000 {\\b two} }");
    EXPECT_TRUE(report.clean());
    EXPECT_EQ(doc.plainText(), "one two three\n");
    EXPECT_EQ(attributesOf(doc.text(), "two"), bold());
    EXPECT_EQ(doc.pageSettings().width, 11906);
}

TEST(RichDocument, SelectionAndParagraphSettings) {
    RichDocument doc;
    doc.loadRtf("{\\rtf1 abc\\par def}");
    doc.setSelection(5, 100);
    EXPECT_EQ(doc.cursor().selectedText(), "ef");
    doc.setSelection(-3);
    EXPECT_EQ(doc.cursor().position(), 0);
    EXPECT_FALSE(doc.cursor().hasSelection());

    ParagraphAttributes a;
    a.leftIndent = 1440;
    a.pageBreakBefore = true;
    QTextCursor second(&doc.text());
    second.setPosition(5);
    doc.setParagraph(second, a);
    EXPECT_EQ(doc.paragraphAt(5), a);
    EXPECT_EQ(doc.paragraphAt(0), ParagraphAttributes{});
}

TEST(RichDocument, PageSettingsChangesAreSignalled) {
    RichDocument doc;
    int changes = 0;
    QObject::connect(&doc, &RichDocument::pageSettingsChanged, [&] { ++changes; });
    PageSettings a4{11906, 16838, 1417, 1134, 1417, 1134};
    doc.setPageSettings(a4);
    doc.setPageSettings(a4);
    EXPECT_EQ(changes, 1);
    doc.loadRtf("{\\rtf1 x}");
    EXPECT_EQ(changes, 2);
}

}  // namespace
