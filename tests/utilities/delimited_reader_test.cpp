#include "utilities/delimited_reader.h"

#include "trickle_device.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

using namespace qorvel;

namespace {

std::vector<DelimitedRecord> readAll(QIODevice& device, TextEncoding encoding, DelimitedLimits limits = {}) {
    DelimitedReader reader(device, encoding, limits);
    std::vector<DelimitedRecord> out;
    DelimitedRecord r;
    while (reader.next(r))
        out.push_back(r);
    EXPECT_TRUE(reader.error().isEmpty()) << reader.error().toStdString();
    return out;
}

// Reads the bytes whole and again a few bytes at a time; both must give the same records.
std::vector<DelimitedRecord> parse(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Utf8,
                                   DelimitedLimits limits = {}, qint64 step = 1) {
    QByteArray copy = bytes;
    QBuffer whole(&copy);
    whole.open(QIODevice::ReadOnly);
    const auto records = readAll(whole, encoding, limits);
    TrickleDevice trickle(bytes, step);
    const auto trickled = readAll(trickle, encoding, limits);
    EXPECT_EQ(records.size(), trickled.size()) << bytes.left(60).toStdString();
    for (size_t i = 0; i < std::min(records.size(), trickled.size()); ++i) {
        EXPECT_EQ(records[i].values, trickled[i].values) << "record " << i;
        EXPECT_EQ(records[i].firstLine, trickled[i].firstLine) << "record " << i;
    }
    return records;
}

TEST(DelimitedReader, SplitsLinesIntoValues) {
    struct Case {
        const char* name;
        QByteArray input;
        std::vector<QStringList> records;
    } cases[] = {
        {"quoted comma", "Smith,\"Boston, MA\",02134\n", {{"Smith", "Boston, MA", "02134"}}},
        // A spreadsheet writes a quote inside a value as two; it reads back as one.
        {"doubled quotes", "\"The \"\"Best\"\" Shop\",x\n", {{"The \"Best\" Shop", "x"}}},
        {"only a quoted quote", "\"\"\"\"\n", {{"\""}}},
        {"empty quoted", "\"\",a\n", {{"", "a"}}},
        {"empty values", "a,,b,\n", {{"a", "", "b", ""}}},
        {"empty line", "\n", {{""}}},
        {"blank line in the middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"no final line end", "a,b", {{"a", "b"}}},
        {"CR LF", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"CR alone", "a\rb\r", {{"a"}, {"b"}}},
        {"quote inside an unquoted value", "x,5\" disk,y\n", {{"x", "5\" disk", "y"}}},
        {"text after a closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}},
        {"quoted line break", "a,\"line 1\nline 2\",c\nnext\n", {{"a", "line 1\nline 2", "c"}, {"next"}}},
        {"quoted CR LF reads as LF", "\"x\r\ny\"\r\nz\r\n", {{"x\ny"}, {"z"}}},
        {"quoted comma and quote together", "\"a,\"\"b\"\"\nc\",d\n", {{"a,\"b\"\nc", "d"}}},
        {"empty file", "", {}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
        {"byte order mark and an empty line", "\xEF\xBB\xBF\n", {{""}}},
    };
    for (const Case& c : cases) {
        const auto records = parse(c.input);
        ASSERT_EQ(records.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].values, c.records[i]) << c.name << ", record " << i;
            EXPECT_FALSE(records[i].cut || records[i].unclosedQuote) << c.name;
        }
    }
}

TEST(DelimitedReader, CountsTheLinesARecordSpans) {
    const auto records = parse("h1,h2\r\n\"one\r\ntwo\r\nthree\",x\r\nlast,y\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].firstLine, 1);
    EXPECT_EQ(records[1].firstLine, 2);
    EXPECT_EQ(records[1].lines, 3);
    EXPECT_EQ(records[2].firstLine, 5);
}

TEST(DelimitedReader, ReadsOnlyTheFirst2048CharactersOfALine) {
    const QByteArray head(2040, 'a');
    struct Case {
        const char* name;
        QByteArray line;
        bool cut;
        QStringList values;
    } cases[] = {
        {"exactly the limit", head + ",bcdefgh", false, {QString(head), "bcdefgh"}},
        {"one over", head + ",bcdefghi", true, {QString(head), "bcdefgh"}},
        // Commas past the limit make no values; a quoted line break there still belongs to it.
        {"quoted break past the limit", head + ",bcdefghi,\"i\nj\",k", true, {QString(head), "bcdefgh"}},
        // The limit counts characters, not bytes.
        {"UTF-8 characters", QByteArray(2047, 'a') + "\xC3\xA9\xC3\xA9", true,
         {QString(2047, 'a') + QString::fromUtf8("\xC3\xA9")}},
    };
    for (const Case& c : cases) {
        const auto records = parse(c.line + "\nnext\n");
        ASSERT_EQ(records.size(), 2u) << c.name;
        EXPECT_EQ(records[0].cut, c.cut) << c.name;
        EXPECT_EQ(records[0].values, c.values) << c.name;
        EXPECT_EQ(records[1].values, QStringList{"next"}) << c.name;
    }
}

TEST(DelimitedReader, IgnoresValuesPastTheColumnLimit) {
    QStringList pieces;
    for (int i = 1; i <= 300; ++i)
        pieces << QString::number(i);
    const auto records = parse(pieces.join(',').toUtf8() + "\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].values.size(), 255);
    EXPECT_EQ(records[0].values.last(), "255");
    EXPECT_EQ(records[0].extraValues, 45);
}

TEST(DelimitedReader, AStrayQuoteCannotSwallowTheFile) {
    // Unclosed at the end of the file: what was read is one record, and it says so.
    auto records = parse("a,\"b\nc,d\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].unclosedQuote);
    EXPECT_EQ(records[0].values, (QStringList{"a", "b\nc,d\n"}));

    // Past the record limit, the next line break ends the record.
    DelimitedLimits limits;
    limits.lineChars = 20;
    limits.recordChars = 40;
    QByteArray text = "x,\"stray\n";
    for (int i = 0; i < 10; ++i)
        text += "line " + QByteArray::number(i) + ",v\n";
    records = parse(text, TextEncoding::Utf8, limits);
    ASSERT_GE(records.size(), 2u);
    EXPECT_TRUE(records[0].unclosedQuote);
    EXPECT_TRUE(records[0].cut);
    EXPECT_LE(records[0].lines, 6);
    EXPECT_EQ(records.back().values, (QStringList{"line 9", "v"}));
}

TEST(DelimitedReader, DecodesEitherEncoding) {
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-8", "M\xC3\xBCller,\xE2\x82\xAC" "5\n", TextEncoding::Utf8},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFM\xC3\xBCller,\xE2\x82\xAC" "5\n", TextEncoding::Utf8},
        {"Windows-1252", "M\xFCller,\x80" "5\n", TextEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        const auto records = parse(c.bytes, c.encoding);
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(records[0].values, (QStringList{QString::fromUtf8("M\xC3\xBCller"), QString::fromUtf8("\xE2\x82\xAC" "5")}))
            << c.name;
    }
}

// The splitting rules read straight off, for short records without limits.
std::vector<QStringList> model(const QString& s) {
    std::vector<QStringList> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto lineEnd = [&](QChar c) {
        if (c == QLatin1Char('\r') && i < n && s[i] == QLatin1Char('\n'))
            ++i;
    };
    while (i < n) {
        QStringList values;
        QString v;
        bool begun = false, quoted = false;
        for (;;) {
            if (i == n) {
                out.push_back(values << v);
                return out;
            }
            const QChar c = s[i++];
            if (quoted) {
                if (c == QLatin1Char('"') && i < n && s[i] == QLatin1Char('"'))
                    v += s[i++];
                else if (c == QLatin1Char('"'))
                    quoted = false;
                else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    lineEnd(c), v += QLatin1Char('\n');
                else
                    v += c;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                lineEnd(c);
                out.push_back(values << v);
                break;
            } else if (c == QLatin1Char(',')) {
                values << v;
                v.clear();
                begun = false;
            } else if (c == QLatin1Char('"') && !begun) {
                quoted = begun = true;
            } else {
                begun = true;
                v += c;
            }
        }
    }
    return out;
}

TEST(DelimitedReader, AgreesWithTheRulesOnRandomText) {
    const char* const pieces[] = {"a", "bc", ",", "\"", "\"\"", "\r", "\n", "\r\n", " ", "\xC3\xA9"};
    std::mt19937 random(20240131);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        const int length = static_cast<int>(random() % 60);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % std::size(pieces)];
        const auto records = parse(text, TextEncoding::Utf8, {}, 1 + static_cast<qint64>(random() % 5));
        const auto expected = model(QString::fromUtf8(text));
        ASSERT_EQ(records.size(), expected.size()) << text.toStdString();
        for (size_t r = 0; r < records.size(); ++r)
            ASSERT_EQ(records[r].values, expected[r]) << text.toStdString();
    }
}

TEST(DelimitedReader, StopsWithTheDeviceError) {
    QBuffer closed;  // never opened: reading fails
    DelimitedReader reader(closed, TextEncoding::Utf8);
    DelimitedRecord r;
    EXPECT_FALSE(reader.next(r));
    EXPECT_FALSE(reader.error().isEmpty());
}

}  // namespace
