#include "utilities/text_encoding.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(TextEncoding, GuessesFromTheFirstBytes) {
    struct Case {
        const char* name;
        QByteArray start;
        TextEncoding encoding;
        bool mark;
        bool problem;
    } cases[] = {
        {"ASCII", "Smith,John\r\n", TextEncoding::Utf8, false, false},
        {"UTF-8", "M\xC3\xBCller,Jos\xC3\xA9\n", TextEncoding::Utf8, false, false},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFName\n", TextEncoding::Utf8, true, false},
        {"Windows-1252", "M\xFCller,Jos\xE9\n", TextEncoding::Windows1252, false, false},
        // A lone 1252 byte among valid UTF-8 still makes the file 1252.
        {"mixed", "M\xC3\xBCller\n\x93quoted\x94\n", TextEncoding::Windows1252, false, false},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", TextEncoding::Windows1252, false, false},
        {"sample ends inside a character", "abc\xE2\x82", TextEncoding::Utf8, false, false},
        {"binary", QByteArray("PK\x03\x04\0\0", 6), TextEncoding::Utf8, false, true},
        {"UTF-16", QByteArray("\xFF\xFEN\0a\0", 6), TextEncoding::Utf8, false, true},
    };
    for (const Case& c : cases) {
        const EncodingGuess g = guessEncoding(c.start);
        EXPECT_EQ(!g.problem.isEmpty(), c.problem) << c.name;
        if (c.problem)
            continue;
        EXPECT_EQ(g.encoding, c.encoding) << c.name;
        EXPECT_EQ(g.byteOrderMark, c.mark) << c.name;
    }
}

TEST(TextEncoding, TheUsersChoiceOverridesTheGuessButNotAProblem) {
    QByteArray utf8 = "Jos\xC3\xA9\n";
    QBuffer text(&utf8);
    text.open(QIODevice::ReadOnly);
    EXPECT_EQ(chooseEncoding(text, EncodingChoice::Automatic).encoding, TextEncoding::Utf8);
    EXPECT_EQ(chooseEncoding(text, EncodingChoice::Windows1252).encoding, TextEncoding::Windows1252);
    EXPECT_EQ(text.pos(), 0);

    QByteArray binary("\0\0\0", 3);
    QBuffer data(&binary);
    data.open(QIODevice::ReadOnly);
    EXPECT_FALSE(chooseEncoding(data, EncodingChoice::Utf8).problem.isEmpty());
}

}  // namespace
