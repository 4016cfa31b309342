// Merging a letter: every field in one pass, values that look like fields left alone,
// the attributes of the field kept, and real letters from other word processors.
#include "letters/letter_merge.h"
#include "letters_fixture.h"

#include "tests/rtf/document_snapshot.h"
#include "rtf/rich_document.h"

#include <QTextCursor>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;
using namespace qorvel::rtf;

namespace {

MergeValues valuesFor(const Person& p) {
    return mergeValues([p](const QString& f) { return fieldOf(p, f); }, QDate(2026, 12, 8));
}

QString merged(const QByteArray& rtf, const Person& p) {
    RichDocument doc;
    doc.loadRtf(rtf);
    ReplaceTokens(doc, valuesFor(p));
    return doc.plainText();
}

TEST(ReplaceTokens, EveryFieldOnceEvenWhenValuesLookLikeFields) {
    const QByteArray rtf = letterRtf("[Prefix] [First] [Last] / [Full Name] / [Street] [City+State+Zip]\\par");
    const struct {
        Person person;
        const char* text;
    } cases[] = {
        {{{"FNAME", "Ann"}, {"LNAME", "Lee"}}, " Ann Lee / Ann Lee  /  \n"},
        {{{"FNAME", "[Last]"}, {"LNAME", "Lee"}}, " [Last] Lee / [Last] Lee  /  \n"},
        {{{"FNAME", "[First]"}, {"LNAME", "[Full Name]"}}, " [First] [Full Name] / [First] [Full Name]  /  \n"},
        {{{"FNAME", "a[b"}, {"LNAME", "c]d"}, {"STREET", "[[Street]]"}}, " a[b c]d / a[b c]d  / [[Street]] \n"},
        {{{"PREFIX", "[City"}, {"FNAME", "+State+Zip]"}}, "[City +State+Zip]  / [City +State+Zip]  /  \n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(merged(rtf, c.person), QString::fromUtf8(c.text)) << c.text;
}

TEST(ReplaceTokens, NameAndAddressBreaksLinesInsideItsParagraph) {
    RichDocument doc;
    doc.loadRtf(letterRtf("[Name and Address]\\par Dear [First],\\par"));
    EXPECT_EQ(ReplaceTokens(doc, valuesFor({{"FNAME", "Ann"}, {"LNAME", "Lee"}, {"CITY", "Oslo"}})), 2);
    EXPECT_EQ(doc.plainText(), "Ann Lee \nOslo\n\nDear Ann,\n");
    EXPECT_EQ(doc.text().blockCount(), 2);
    EXPECT_EQ(doc.cursor().position(), 0);
    EXPECT_FALSE(doc.cursor().hasSelection());
}

TEST(ReplaceTokens, TheValueTakesTheAttributesOfTheFieldsFirstCharacter) {
    RichDocument doc;
    QTextCursor c(&doc.text());
    CharAttributes bold, red;
    bold.bold = true;
    red.color = QColor(200, 0, 0);
    c.insertText("Dear ", charFormat({}));
    c.insertText("[Fi", charFormat(bold));
    c.insertText("rst]", charFormat(red));
    c.insertText(" and [Last]", charFormat(red));
    ReplaceTokens(doc, valuesFor({{"FNAME", "Ann"}, {"LNAME", "Lee"}}));
    EXPECT_EQ(doc.plainText(), "Dear Ann and Lee\n");
    EXPECT_EQ(attributesOf(doc.text(), "Ann"), bold);
    EXPECT_EQ(attributesOf(doc.text(), "Lee"), red);
    EXPECT_EQ(attributesOf(doc.text(), "Dear "), CharAttributes{});
}

TEST(ReplaceTokens, LeavesFieldsSplitByAParagraphOrMisspelt) {
    const QByteArray rtf = letterRtf("[Fir\\par st] [first] [ First] [Lastname] [Last\\par");
    EXPECT_EQ(merged(rtf, {{"FNAME", "Ann"}}), "[Fir\nst] [first] [ First] [Lastname] [Last\n");
}

TEST(ReplaceTokens, ALetterWithoutFieldsIsTheSameForEveryRecord) {
    RichDocument doc;
    doc.loadRtf(letterRtf("{\\b Plain} text with [brackets] of its own.\\par"));
    const auto before = snapshot(doc.text());
    EXPECT_EQ(ReplaceTokens(doc, valuesFor({{"FNAME", "Ann"}})), 0);
    EXPECT_EQ(snapshot(doc.text()), before);
}

TEST(ReplaceTokens, LettersFromOtherWordProcessorsMergeEveryField) {
    const Person p = {{"PREFIX", "Ms."}, {"FNAME", "Ann"}, {"LNAME", "Lee"}, {"STREET", "1 Elm St"},
                      {"CITY", "Oslo"},  {"STATE", "OS"},  {"ZIP", "0150"}};
    for (const char* name : {"plain.libreoffice.rtf", "plain.abiword.rtf", "plain.pandoc.rtf", "styled.libreoffice.rtf",
                             "styled.abiword.rtf", "styled.pandoc.rtf", "a4-intl.libreoffice.rtf"}) {
        SCOPED_TRACE(name);
        RichDocument doc;
        ASSERT_TRUE(doc.loadFile(fixturePath(QString::fromLatin1(name)), nullptr));
        const PageSettings page = doc.pageSettings();
        EXPECT_GT(ReplaceTokens(doc, valuesFor(p)), 3);
        const QString text = doc.plainText();
        EXPECT_FALSE(text.contains(QRegularExpression("\\[(First|Last|Full Name|Street|City|State|Zip|Prefix)\\]")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Ms. Ann Lee \n1 Elm St\nOslo OS  0150\n")) << text.toStdString();
        EXPECT_EQ(doc.pageSettings(), page);
    }
    // Where the letter made the field bold, the name is bold.
    RichDocument styled;
    ASSERT_TRUE(styled.loadFile(fixturePath("styled.libreoffice.rtf"), nullptr));
    const CharAttributes field = attributesOf(styled.text(), "[First]");
    EXPECT_TRUE(field.bold);
    ReplaceTokens(styled, valuesFor({{"FNAME", "Zebedee"}}));
    bool seen = false;
    for (const ParagraphSnapshot& para : snapshot(styled.text())) {
        if (!para.text.startsWith("Dear "))
            continue;
        seen = true;
        ASSERT_GE(para.runs.size(), 2u);
        EXPECT_EQ(para.runs[1].text, "Zebedee");
        EXPECT_EQ(para.runs[1].attributes, field);
    }
    EXPECT_TRUE(seen);
}

TEST(DoMerge, ReplacesOneFieldAndGoesOnAfterTheValue) {
    RichDocument doc;
    doc.loadRtf(letterRtf("[First], [First] and [Last]\\par"));
    EXPECT_EQ(DoMerge(doc, "First", "[First]!"), 2);
    EXPECT_EQ(doc.plainText(), "[First]!, [First]! and [Last]\n");
    EXPECT_EQ(DoMerge(doc, "Last", ""), 1);
    EXPECT_EQ(doc.plainText(), "[First]!, [First]! and \n");
}

}  // namespace
