#include "utilities/import_sample.h"

#include "address_targets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

class ImportSampleTest : public ::testing::Test {
protected:
    QString file(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("f%1.csv").arg(++count_));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    ImportSample sample(const QByteArray& content, EncodingChoice choice = EncodingChoice::Automatic) {
        return readImportSample(file(content), choice, addressTargets());
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

TEST_F(ImportSampleTest, RefusesWhatCannotBeImported) {
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"one line", "Smith,John\r\n"},
        {"one record over two lines", "Smith,\"John\r\nJr.\"\r\n"},
        {"not text", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        const ImportSample s = sample(c.content);
        EXPECT_TRUE(s.problem.startsWith("Unable to import from this file")) << c.name;
    }
    EXPECT_FALSE(readImportSample(dir_.filePath("missing.csv"), EncodingChoice::Automatic, {}).problem.isEmpty());
}

TEST_F(ImportSampleTest, TheFirstLineSetsTheColumns) {
    QByteArray content = "1,22,3,4,5\n";
    for (int i = 2; i <= 15; ++i)
        content += "1,2,3,4,555555" + QByteArray::number(i) + ",6,7\n";
    content += "x,y,z,w,v,the widest value is past the sample\n";
    const ImportSample s = sample(content);
    ASSERT_TRUE(s.problem.isEmpty()) << s.problem.toStdString();
    EXPECT_EQ(s.columnCount, 5);
    EXPECT_EQ(s.columnNames, (QStringList{"Field 1", "Field 2", "Field 3", "Field 4", "Field 5"}));
    ASSERT_EQ(s.rows.size(), kSampleLines);
    for (const QStringList& row : s.rows)
        EXPECT_EQ(row.size(), 5);
    EXPECT_EQ(s.sampleWidths, (QVector<int>{1, 2, 1, 1, 8}));
    EXPECT_FALSE(s.headerProposed);
}

TEST_F(ImportSampleTest, ATwoLineFileWithHeadingsInWindows1252) {
    const ImportSample s = sample("Last Name,First Name,City\r\nM\xFCller,Jos\xE9,K\xF6ln\r\n");
    ASSERT_TRUE(s.problem.isEmpty()) << s.problem.toStdString();
    EXPECT_EQ(s.encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(s.headerProposed);
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[1], (QStringList{"Müller", "José", "Köln"}));
    // The user's choice wins over the guess.
    EXPECT_EQ(sample("a\nb\n", EncodingChoice::Windows1252).encoding, TextEncoding::Windows1252);
}

}  // namespace
