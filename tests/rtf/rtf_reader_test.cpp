// The reader: text decoding, destinations, paragraphs and pages, plain text, and
// damaged or hostile input.
#include "document_snapshot.h"
#include "rtf/rtf_reader.h"

#include <QTextBlock>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

namespace {

struct Read {
    QTextDocument doc;
    PageSettings page;
    ReadReport report;
    QStringList paragraphs() const {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            out << b.text();
        return out;
    }
    QString text() const { return paragraphs().join(QLatin1Char('\n')); }
};

std::unique_ptr<Read> read(QByteArrayView rtf) {
    auto r = std::make_unique<Read>();
    r->report = readRtf(rtf, r->doc, r->page);
    return r;
}

QByteArray manyTabStops(int n) {
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += "\\tx" + QByteArray::number(i);
    return out;
}

QByteArray body(const QByteArray& inside) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + inside + "}"; }

TEST(RtfReader, DecodesEveryWayOfWritingACharacter) {
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"Z\\u252\\'fcrich", "Zürich"},                      // \uN with a one-byte fallback
        {"H\\u244?tel", "Hôtel"},                            // the fallback is one character, not a word
        {"\\uc0\\u321 \\'f3d\\uc0\\u378  and", "Łódź and"},  // no fallback; the blank after \u321 delimits it
        {"\\uc2\\u26481\\'96\\'8cX", "東X"},                 // two fallback bytes
        {"{\\uc0\\u321 }\\u322?x", "Łłx"},                   // \uc ends with its group
        {"\\u-10179?\\u-8704?", "\U0001F600"},               // a surrogate pair in signed units
        {"\\u8364\\tab x", "€x"},                            // a control word counts as the fallback
        {"\\'80\\'e9\\'93q\\'94", "€é“q”"},                  // Windows-1252 bytes
        {"caf\xe9", "café"},                                 // and 8-bit text
        {"a\\~b\\-c\\_d\\{\\}\\\\", "a\u00a0b\u00adc\u2011d{}\\"},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote", "—–•‘’“”"},
        {"a\\tab b\\line c", "a\tb\u2028c"},
        {"\\u-10179?x", "\uFFFDx"},  // a lone surrogate
        {"a\\'zzb\\'", "azzb"},      // broken escapes are dropped
        {"a\\u0?b\\u13?c\\u8233?d", "abc\u2028d"},
    };
    for (const auto& c : cases) {
        const auto r = read(body(c.rtf));
        EXPECT_EQ(r->text(), QString::fromUtf8(c.text)) << c.rtf;
        EXPECT_TRUE(r->report.clean()) << c.rtf;
    }
}

TEST(RtfReader, CodePagesFromTheHeaderAndTheFont) {
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "При"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\'b9{\\f1\\'b9}}", "¹ą"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Times Cyr;}}\\f0\\'c0}", "А"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.rtf)->text(), QString::fromUtf8(c.text)) << c.rtf;
    // A code page nobody knows is read as 1252, and said so.
    const auto r = read("{\\rtf1\\ansi\\ansicpg99999 caf\\'e9}");
    EXPECT_EQ(r->text(), "café");
    EXPECT_TRUE(r->report.summary().contains("99999"));
}

TEST(RtfReader, SkipsWhatIsNotText) {
    const struct {
        const char* rtf;
        const char* text;
        bool picture;
    } cases[] = {
        {"{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text", "text", false},
        {"{\\header head}{\\footer foot}{\\footnote note}text", "text", false},
        {"{\\*\\unknown{\\nested x} y}text", "text", false},
        {"{\\*\\generator Writer 1.0;}text", "text", false},
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}", "shown", false},
        {"{\\field{\\fldinst PAGE}{\\fldrslt 1}}", "1", false},
        {"{\\*\\bkmkstart b}mark{\\*\\bkmkend b}", "mark", false},
        {"a{\\v hidden}b", "ab", false},
        {"a\\bin3 {}\\b", "ab", false},  // raw data is data, whatever bytes it holds
        {"a{\\pict\\pngblip\\bin4 }}}}ff}b", "a[picture]b", true},
        {"a{\\*\\shppict{\\pict\\wmetafile8 0102}}{\\nonshppict{\\pict\\wmetafile8 0102}}b", "a[picture]b", true},
        {"a{\\object{\\*\\objdata 01}{\\result{\\pict 02}}}b", "a[picture]b", true},
        {"{\\listtext 1.\\tab}item", "1.\titem", false},  // list numbers for readers without lists
        {"\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c", "a\tb\t\nc", false},
    };
    for (const auto& c : cases) {
        const auto r = read(body(c.rtf));
        EXPECT_EQ(r->text(), QString::fromUtf8(c.text)) << c.rtf;
        EXPECT_EQ(r->report.summary().contains("picture"), c.picture) << c.rtf;
    }
}

TEST(RtfReader, ParagraphsBreaksAndSections) {
    const struct {
        const char* rtf;
        const char* paragraphs;  // "|" between paragraphs; "^" marks a page break before
    } cases[] = {
        {"a\\par", "a"},        // a closing \par adds no empty paragraph
        {"a\\par\\par", "a|"},  // but a second one does
        {"a\\par b", "a|b"},
        {"a\\page b\\par", "a|^b"},       // \page inside a paragraph splits it
        {"a\\par\\page b\\par", "a|^b"},  // at a paragraph's start it marks that paragraph
        {"a\\par{\\page }{\\par}b\\par", "a|^|b"},
        {"\\pard\\pagebb a\\par\\pard b", "^a|b"},
        {"a\\par\\sect\\sectd b\\par", "a|^b"},          // a new section starts a page
        {"a\\par\\sect\\sectd\\sbknone b\\par", "a|b"},  // unless it runs on
        {"{a\\par}{b\\par}", "a|b"},
    };
    for (const auto& c : cases) {
        const auto r = read(body(c.rtf));
        QStringList got;
        for (QTextBlock b = r->doc.begin(); b.isValid(); b = b.next())
            got << (paragraphAttributes(b.blockFormat()).pageBreakBefore ? "^" : "") + b.text();
        EXPECT_EQ(got.join(QLatin1Char('|')), QString::fromLatin1(c.paragraphs)) << c.rtf;
    }
}

TEST(RtfReader, ParagraphPropertiesAreThoseAtTheMark) {
    const auto r = read(body("\\pard\\qc a\\qr\\par\\pard b{\\qj\\par}c\\li300\\par\\pard\\sl240\\slmult1 d\\par"));
    const QStringList want = {"a", "b", "c", "d"};
    ASSERT_EQ(r->paragraphs(), want);
    EXPECT_EQ(paragraphAttributes(r->doc.findBlockByNumber(0).blockFormat()).alignment, Alignment::Right);
    EXPECT_EQ(paragraphAttributes(r->doc.findBlockByNumber(1).blockFormat()).alignment, Alignment::Justify);
    EXPECT_EQ(paragraphAttributes(r->doc.findBlockByNumber(2).blockFormat()).leftIndent, 300);
    // "Single" written as 240 in multiples reads as single spacing.
    EXPECT_EQ(paragraphAttributes(r->doc.findBlockByNumber(3).blockFormat()), ParagraphAttributes{});
}

TEST(RtfReader, PageSettings) {
    const struct {
        const char* rtf;
        PageSettings page;
    } cases[] = {
        {"{\\rtf1 x}", PageSettings{12240, 15840, 1800, 1800, 1440, 1440}},
        {"{\\rtf1\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt1417\\margb1134 x}",
         PageSettings{11906, 16838, 1417, 1134, 1417, 1134}},
        // The section's values win over the document's.
        {"{\\rtf1\\margl1440\\margr1440\\sectd\\marglsxn1800\\margrsxn1800 x}",
         PageSettings{12240, 15840, 1800, 1800, 1440, 1440}},
        // Only the first section's count.
        {"{\\rtf1\\sectd\\pgwsxn11000 x\\sect\\sectd\\pgwsxn5000 y}",
         PageSettings{11000, 15840, 1800, 1800, 1440, 1440}},
        // Absurd values are brought into range.
        {"{\\rtf1\\paperw0\\paperh99999999\\margl-5\\margr70000 x}", PageSettings{720, 63360, 0, 63360, 1440, 1440}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.rtf)->page, c.page) << c.rtf;
}

TEST(RtfReader, TextThatIsNotRtfLoadsAsPlainText) {
    const struct {
        QByteArray bytes;
        const char* paragraphs;
    } cases[] = {
        {"Dear [First],\r\n\r\nthank you.", "Dear [First],||thank you."},
        {"caf\xc3\xa9", "café"},   // UTF-8
        {"caf\xe9\rx", "café|x"},  // not UTF-8: Windows-1252
        {"\xef\xbb\xbfhi", "hi"},
        {"{\\rt", "{\\rt"},
    };
    for (const auto& c : cases) {
        const auto r = read(c.bytes);
        EXPECT_EQ(r->paragraphs().join(QLatin1Char('|')), QString::fromUtf8(c.paragraphs)) << c.bytes.toStdString();
        EXPECT_TRUE(r->report.plainText);
    }
    const auto empty = read("");
    EXPECT_TRUE(empty->report.clean());
    EXPECT_EQ(empty->text(), "");
    EXPECT_TRUE(read("  \r\n{\\rtf1 x}")->report.clean());
}

// Every prefix of a letter loads what it holds and says that the rest is missing.
TEST(RtfReader, EveryTruncationLoadsWhatCameBefore) {
    const QByteArray full = body(
        "{\\colortbl;\\red192\\green0\\blue0;}\\paperw11906 \\pard\\qc{\\b\\cf1 Dear}\\par \\u8364\\'80 caf\\'e9\\par");
    const QString whole = read(full)->text();
    for (qsizetype n = 1; n < full.size(); ++n) {
        const auto r = read(full.first(n));
        // The last character may be a cut-off \uN.
        EXPECT_TRUE(whole.startsWith(r->text().chopped(std::min<qsizetype>(1, r->text().size()))) ||
                    r->report.plainText)
            << n;
        if (n >= 5) {
            EXPECT_TRUE(r->report.summary().contains("breaks off")) << n;
        }
    }
    EXPECT_TRUE(read(full)->report.clean());
}

TEST(RtfReader, HostileInputLoadsWhatItCanAndSaysSo) {
    const struct {
        const char* name;
        QByteArray rtf;
        const char* text;     // what loads
        const char* problem;  // in the report; "" for none
    } cases[] = {
        {"deep nesting", "{\\rtf1 a" + QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}", "abc", "nested"},
        {"deep and unclosed", "{\\rtf1 a" + QByteArray(300000, '{') + "b", "ab", "breaks off"},
        {"more closing than opening", "{\\rtf1 a}b}}}c", "a", ""},
        {"huge numbers",
         "{\\rtf1\\fs99999999999\\li-99999999999 a{\\uc99999999\\u99999999 " + QByteArray(20, 'b') + "}c\\par}",
         "abbbbc", ""},
        {"huge \\bin", "{\\rtf1 a\\bin2147483647 bcd}", "a", "breaks off"},
        {"negative \\bin", "{\\rtf1 a\\bin-5 b}", "ab", ""},
        {"a long control word", "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}", "ab", ""},
        {"many tab stops", "{\\rtf1" + manyTabStops(100000) + QByteArray(200, '{') + "a}", "a", "breaks off"},
        {"backslash at the end", "{\\rtf1 a\\", "a", "breaks off"},
        {"many fonts", "{\\rtf1{\\fonttbl" + QByteArray("{\\f1 X;}").repeated(50000) + "}a}", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = read(c.rtf);
        EXPECT_EQ(r->text(), QString::fromLatin1(c.text));
        if (*c.problem) {
            EXPECT_TRUE(r->report.summary().contains(QLatin1String(c.problem))) << r->report.summary().toStdString();
        } else {
            EXPECT_TRUE(r->report.clean()) << r->report.summary().toStdString();
        }
    }
}

}  // namespace
