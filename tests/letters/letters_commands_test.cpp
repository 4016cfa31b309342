// The letters' batch commands, run as a user runs them, and what they print read back
// with independent tools: pdfinfo and pdftotext for the PDF, unrtf for the RTF.
#include "letters/letter_merge.h"
#include "letters/stored_rtf.h"
#include "letters_fixture.h"
#include "run_program.h"

#include "data/filter_criteria.h"
#include "rtf/rich_document.h"
#include "tests/rtf/document_snapshot.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;

namespace {

Finished run(const QString& program, const QStringList& args) {
    const Finished f = runProgram(program, args);
    EXPECT_NE(f.exitCode, -1) << program.toStdString() << " did not finish";
    return f;
}

// A word pdftotext found, in points from the page's top-left corner.
struct Word {
    QString text;
    double x, y;
};
using PdfPages = std::vector<std::vector<Word>>;

PdfPages pdfWords(const QString& pdf) {
    const Finished r = run("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    PdfPages pages;
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = tag.globalMatch(r.out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == "<page ")
            pages.emplace_back();
        else if (!pages.empty())
            pages.back().push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return pages;
}

QString text(const std::vector<Word>& words) {
    QStringList out;
    for (const Word& w : words)
        out << w.text;
    return out.join(' ');
}

class LettersCommands : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        for (const auto& [last, first] : {std::pair{"Baker", "Bea"}, {"Adams", "Al"}, {"Clark", "Cy"}})
            home.add({{"LNAME", last}, {"FNAME", first}, {"CITY", "Springfield"}, {"STATE", "IL"}});
        home.addresses.close();  // the command opens it on its own
    }
    Finished qorvel(QStringList args) { return run(QORVEL_BIN, args << "--home" << home.home.path()); }
    QString file(const QString& name) const { return home.home.file(name); }
    Finished addLetter(const QString& name, const QByteArray& rtf) {
        home.home.write("in.rtf", rtf);
        return qorvel({"letters", "add", "--name", name, "--rtf", file("in.rtf")});
    }

    LettersHome home;
};

TEST_F(LettersCommands, ATwoPageLetterForThreeRecordsPrintsSixPagesWithinItsMargins) {
    // Margins of 1.5 inches left, 1.25 inches top.
    const QByteArray rtf = twoPageLetter().replace("\\margl1440", "\\margl2160").replace("\\margt1440", "\\margt1800");
    ASSERT_EQ(addLetter("Two pages", rtf).exitCode, 0);
    const Finished r = qorvel({"print", "letters", "--letter", "two PAGES", "--pdf", file("out.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Printed 3 letters on 6 pages")) << r.err.toStdString();

    const PdfPages pages = pdfWords(file("out.pdf"));
    ASSERT_EQ(pages.size(), 6u);
    const char* names[] = {"Al Adams", "Bea Baker", "Cy Clark"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const std::vector<Word>& first = pages[size_t(2 * i)];
        const std::vector<Word>& second = pages[size_t(2 * i + 1)];
        EXPECT_EQ(text(first), QString("Dear %1, The first page of the letter.").arg(names[i]));
        EXPECT_EQ(text(second), QString("Page two for %1").arg(names[i]));
        for (const std::vector<Word>* page : {&first, &second}) {
            ASSERT_FALSE(page->empty());
            EXPECT_NEAR(page->front().x, 108, 1.5);  // 1.5 in
            EXPECT_GE(page->front().y, 90 - 0.5);    // the line's top on the 1.25 in margin
            EXPECT_LT(page->front().y, 90 + 4);
        }
    }
}

TEST_F(LettersCommands, ThreeCopiesForTheOneRecordAFilterFileChooses) {
    ASSERT_EQ(addLetter("Two pages", twoPageLetter()).exitCode, 0);
    FilterCriteria only;
    only.texts[0] = "BAK";  // last names beginning with BAK
    home.home.write("baker.FLT", filterFileText(only));
    const Finished r = qorvel({"print", "letters", "--letter", "Two pages", "--scope", "filter:" + file("baker.FLT"),
                          "--copies", "3", "--pdf", file("copies.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PdfPages pages = pdfWords(file("copies.pdf"));
    ASSERT_EQ(pages.size(), 6u);
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_TRUE(text(pages[i]).startsWith("Dear Bea Baker,"));
        EXPECT_EQ(text(pages[i + 1]), "Page two for Bea Baker");
    }
}

TEST_F(LettersCommands, LettersAreListedAndAddedThroughTheLibrarysRules) {
    Finished r = qorvel({"letters", "list"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(addLetter("Welcome", letterRtf("Hello [First]\\par")).exitCode, 0);
    ASSERT_EQ(addLetter("Annual renewal", letterRtf("Renew, [First]\\par")).exitCode, 0);
    r = qorvel({"letters", "list"});
    EXPECT_EQ(r.out, "Annual renewal\nWelcome\n");

    LetterTable table;
    ASSERT_TRUE(table.open());
    ASSERT_TRUE(table.select(table.find("Welcome")));
    const QString memo = table.dataset().memo("RTF");
    rtf::RichDocument doc;
    table.LoadRichText(doc);
    EXPECT_EQ(memo, storedRtfText(doc.toRtf()));
    EXPECT_EQ(doc.plainText(), "Hello [First]\n");
}

TEST_F(LettersCommands, TheHelpListsThem) {
    const Finished r = qorvel({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    for (const char* line : {"letters list", "letters add --name NAME --rtf FILE.rtf", "print letters --letter NAME"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(line))) << line << "\n" << r.out.toStdString();
}

TEST_F(LettersCommands, BadInputIsRefusedWithAMessageAndNoPdf) {
    ASSERT_EQ(addLetter("Welcome", letterRtf("Hello\\par")).exitCode, 0);
    // Margins wider than the page, which would wrap the text a few letters to a line.
    ASSERT_EQ(addLetter("Narrow", letterRtf("Hello\\par").replace("\\margl1440", "\\margl11000")).exitCode, 0);
    home.home.write("junk.FLT", QByteArray(300000, '\0'));
    const QString pdf = file("never.pdf");
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"print", "letters", "--letter", "Nobody", "--pdf", pdf}, 1, "No letter is named \"Nobody\""},
        {{"print", "letters", "--letter", "Welcome", "--copies", "0", "--pdf", pdf}, 2, "from 1 to 999"},
        {{"print", "letters", "--letter", "Welcome", "--copies", "1000", "--pdf", pdf}, 2, "from 1 to 999"},
        {{"print", "letters", "--letter", "Welcome", "--copies", "two", "--pdf", pdf}, 2, "from 1 to 999"},
        {{"print", "letters", "--pdf", pdf}, 2, "needs --letter"},
        {{"print", "letters", "--letter", "Welcome", "--colour", "red", "--pdf", pdf}, 2, "--colour is no argument of print letters"},
        {{"print", "letters", "--letter", "Narrow", "--pdf", pdf}, 1, "leave too little room for its text"},
        {{"print", "letters", "--letter", "Welcome", "--scope", "some", "--pdf", pdf}, 2, "--scope takes"},
        {{"print", "letters", "--letter", "Welcome", "--scope", "filter:" + file("none.FLT"), "--pdf", pdf}, 1,
         "Unable to read"},
        {{"print", "letters", "--letter", "Welcome", "--scope", "filter:" + file("junk.FLT"), "--pdf", pdf}, 1,
         "Must be a Filter"},
        {{"print", "letters", "--letter", "Welcome", "--table", file("DATA/none.DBF"), "--pdf", pdf}, 1, "none.DBF"},
        {{"print", "letters", "--letter", "Welcome", "--pdf", file("no/such/folder/x.pdf")}, 1, "x.pdf"},
        {{"letters", "add", "--name", "Welcome", "--rtf", file("in.rtf")}, 1, "already in the library"},
        {{"letters", "add", "--name", QString(51, 'n'), "--rtf", file("in.rtf")}, 1, "longer than 50"},
        {{"letters", "add", "--name", "New", "--rtf", file("missing.rtf")}, 1, "missing.rtf"},
        {{"letters", "add", "--name", "New"}, 2, "needs --name and --rtf"},
        {{"letters", "remove"}, 2, "there is no subcommand letters remove"},
        {{"letters", "list", "--colour"}, 2, "colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished r = qorvel(c.args);
        EXPECT_EQ(r.exitCode, c.status);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // A filter that matches nothing prints nothing and says so.
    FilterCriteria none;
    none.texts[0] = "ZZZ";
    home.home.write("none.FLT", filterFileText(none));
    const Finished r = qorvel({"print", "letters", "--letter", "Welcome", "--scope", "filter:" + file("none.FLT"), "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No record matches the filter")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(MergedRtf, AnotherReaderFindsTheMergedText) {
    if (QStandardPaths::findExecutable("unrtf").isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    rtf::RichDocument doc;
    ASSERT_TRUE(doc.loadFile(fixturePath("styled.libreoffice.rtf"), nullptr));
    const Person p = {{"PREFIX", "Dr."}, {"FNAME", "Ada"}, {"LNAME", "Byron"}, {"STREET", "12 Hill Rd"},
                      {"CITY", "Leeds"}, {"STATE", "WY"}, {"ZIP", "82001"}};
    ReplaceTokens(doc, mergeValues([&](const QString& f) { return fieldOf(p, f); }, QDate(2026, 12, 8)));
    QTemporaryDir dir;
    const QString path = dir.filePath("merged.rtf");
    ASSERT_TRUE(doc.saveFile(path, nullptr));
    const Finished r = run("unrtf", {"--text", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QString seen = r.out;
    seen.replace(QRegularExpression("\\s+"), " ");
    for (const char* expected : {"Dr. Ada Byron", "12 Hill Rd", "Leeds WY 82001", "Dear Ada,"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(expected))) << expected << "\n" << seen.toStdString();
    EXPECT_FALSE(seen.contains(QRegularExpression("\\[(First|Last|Full Name|Street|City|State|Zip|Prefix)\\]")));
}

}  // namespace
