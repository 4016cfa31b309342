// The qorvel-rtf command, run as a user would, and an independent reader (unrtf) reading
// what Qorvel writes.
#include "document_snapshot.h"
#include "run_program.h"
#include "rtf/rich_document.h"
#include "rtf/text_finder.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

namespace {

const char* const kFixtures[] = {"plain.libreoffice.rtf",   "plain.abiword.rtf",   "plain.pandoc.rtf",
                                 "styled.libreoffice.rtf",  "styled.abiword.rtf",  "styled.pandoc.rtf",
                                 "a4-intl.libreoffice.rtf", "a4-intl.abiword.rtf", "a4-intl.pandoc.rtf"};

Finished run(const QString& program, const QStringList& args) { return runProgram(program, args, 60000); }

Finished tool(const QStringList& args) { return run(QStringLiteral(QORVEL_RTF_TOOL), args); }

QString plainTextOf(const QString& path) {
    RichDocument doc;
    EXPECT_TRUE(doc.loadFile(path, nullptr));
    return doc.plainText();
}

TEST(RtfTool, TextPrintsTheParagraphsInUtf8) {
    const Finished r = tool({"text", fixturePath("a4-intl.libreoffice.rtf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nOur partner hotels in Łódź and Tokyo (東京) honour rate class α as well.\n"));
    EXPECT_EQ(r.out, plainTextOf(fixturePath("a4-intl.libreoffice.rtf")));
}

TEST(RtfTool, RoundtripWritesAFileThatReadsTheSame) {
    QTemporaryDir dir;
    for (const char* name : kFixtures) {
        const QString out = dir.filePath(QString::fromLatin1(name));
        const Finished r = tool({"roundtrip", fixturePath(QString::fromLatin1(name)), out});
        EXPECT_EQ(r.exitCode, 0) << name << r.err.toStdString();
        EXPECT_EQ(plainTextOf(out), plainTextOf(fixturePath(QString::fromLatin1(name)))) << name;
    }
}

TEST(RtfTool, FailuresExitNonZeroWithAMessage) {
    QTemporaryDir dir;
    QFile damaged(dir.filePath("damaged.rtf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\\rtf1 Dear {\\b reader");
    damaged.close();
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"text", dir.filePath("missing.rtf")}, 1, "missing.rtf"},
        {{"roundtrip", damaged.fileName(), dir.filePath("no/such/folder/out.rtf")}, 1, "Cannot write"},
        {{}, 2, "usage"},
        {{"text"}, 2, "usage"},
        {{"convert", "a", "b"}, 2, "usage"},
        // Damaged input loads what it can, and says what is missing.
        {{"text", damaged.fileName()}, 0, "breaks off"},
    };
    for (const auto& c : cases) {
        const Finished r = tool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(tool({"text", damaged.fileName()}).out, "Dear reader\n");
}

// unrtf's text, from the line after its header.
QStringList unrtfLines(const QString& path) {
    const Finished r = run(QStringLiteral("unrtf"), {"--text", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split(QLatin1Char('\n'));
    const qsizetype body = lines.indexOf(QStringLiteral("-----------------"));
    return lines.mid(body + 1);
}

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

TEST(RtfTool, AnIndependentReaderFindsTheTextWeWrite) {
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed (tools/install-packages installs it)";
    QTemporaryDir dir;
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        RichDocument doc;
        ASSERT_TRUE(doc.loadFile(fixturePath(QString::fromLatin1(name)), nullptr));
        const QString written = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(doc.saveFile(written, nullptr));
        const QStringList lines = unrtfLines(written);
        // unrtf ends a line after each tab, and its text output is not UTF-8: compare the
        // ASCII text, cell by cell. Non-ASCII text is checked with our own reader.
        qsizetype at = 0;
        for (const QString& paragraph : doc.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!isAscii(paragraph))
                continue;
            for (const QString& cell : paragraph.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
                const auto line = std::find_if(lines.begin() + at, lines.end(),
                                               [&](const QString& l) { return l.trimmed() == cell.trimmed(); });
                ASSERT_NE(line, lines.end()) << "unrtf lost: " << cell.toStdString();
                at = line - lines.begin() + 1;
            }
        }
    }
}

TEST(RtfTool, AnIndependentReaderReadsAMergedLetter) {
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed (tools/install-packages installs it)";
    RichDocument doc;
    ASSERT_TRUE(doc.loadFile(fixturePath("styled.libreoffice.rtf"), nullptr));
    TextFinder finder(doc.text());
    for (const auto& [token, value] : {std::pair{"[First]", "Ann"}, std::pair{"[Full Name]", "Ms Ann {B.} Lee\\"}}) {
        finder.toStart();
        while (finder.findNext(QString::fromLatin1(token)))
            finder.replace(QString::fromLatin1(value));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("merged.rtf");
    ASSERT_TRUE(doc.saveFile(path, nullptr));
    const QStringList lines = unrtfLines(path);
    EXPECT_TRUE(lines.contains("Dear Ann,"));
    EXPECT_TRUE(
        lines.contains("This reminder was prepared for Ms Ann {B.} Lee\\. If you have already scheduled your "
                       "visit, please disregard this notice."));
    EXPECT_TRUE(lines.contains("Ms Ann {B.} Lee\\"));  // its own line after "Patient:" and its tab
}

}  // namespace
