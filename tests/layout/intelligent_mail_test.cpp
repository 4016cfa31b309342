// The Intelligent Mail barcode: the published examples, refused inputs, the tracking
// code's fields, the routing code a record gives, and the bars' sizes.
#include "layout/intelligent_mail.h"
#include "layout/intelligent_mail_tables.h"

#include <gtest/gtest.h>
#include <set>

using namespace qorvel::layout;

namespace {

const QString kExampleTracking = QStringLiteral("01234567094987654321");

// The worked examples the Postal Service publishes with the barcode: one tracking code
// with each length of routing code, and each step of the encoding on the way, so a
// fault is named by the step that made it. The characters are published for the last
// example only.
TEST(IntelligentMail, EncodesThePublishedExamples) {
    const struct {
        const char* routing;
        const char* binary;  // hexadecimal
        unsigned frameCheck;
        std::array<unsigned, 10> codewords;
        const char* bars;
    } cases[] = {
        {"", "00000000001122103B5C2004B1", 0x051, {0, 0, 0, 0, 559, 202, 508, 451, 124, 17},
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"01234", "0000000D138A87BAB5CF3804B1", 0x065, {0, 0, 15, 14, 290, 567, 385, 48, 388, 333},
         "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"012345678", "000202BDC097711204D21804B1", 0x606, {0, 110, 1113, 1363, 198, 413, 470, 468, 1333, 513},
         "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"01234567891", "016907B2A24ABC16A2E5C004B1", 0x751, {14, 787, 607, 1022, 861, 19, 816, 1294, 35, 301},
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    for (const auto& c : cases) {
        const auto e = intelligentMailEncoding(kExampleTracking, QString::fromLatin1(c.routing));
        ASSERT_TRUE(e) << e.message();
        const std::string routing = std::string("routing \"") + c.routing + "\"";
        EXPECT_EQ(e->binary.toHex().toUpper(), QByteArray(c.binary)) << routing;
        EXPECT_EQ(e->frameCheck, c.frameCheck) << routing;
        EXPECT_EQ(e->codewords, c.codewords) << routing;
        EXPECT_EQ(e->bars, QLatin1String(c.bars)) << routing;
        EXPECT_EQ(intelligentMailBars(kExampleTracking, QString::fromLatin1(c.routing)).value(), e->bars);
    }
    const std::array<unsigned, 10> characters = {0x0DCB, 0x085C, 0x08E4, 0x0B06, 0x06DD,
                                                 0x1740, 0x17C6, 0x1200, 0x123F, 0x1B2B};
    EXPECT_EQ(intelligentMailEncoding(kExampleTracking, QStringLiteral("01234567891"))->characters, characters);
}

TEST(IntelligentMail, RefusesCodesItCannotCarryAndSaysWhichInput) {
    const struct {
        const char* tracking;
        const char* routing;
        const char* named;  // the text the message must quote
    } cases[] = {
        {"0123456709498765432", "", "0123456709498765432"},      // 19 digits
        {"012345670949876543210", "", "012345670949876543210"},  // 21 digits
        {"0123456709498765432A", "", "0123456709498765432A"},
        {"", "01234", "\"\""},
        {"05234567094987654321", "", "05"},                      // second digit above 4
        {"01234567094987654321", "0123", "0123"},
        {"01234567094987654321", "0123456", "0123456"},
        {"01234567094987654321", "0123456789", "0123456789"},
        {"01234567094987654321", "012345678912", "012345678912"},
        {"01234567094987654321", "0123A", "0123A"},
        {"01234567094987654321", "01234-5678", "01234-5678"},    // a ZIP+4 as typed
    };
    for (const auto& c : cases) {
        const auto bars = intelligentMailBars(QString::fromLatin1(c.tracking), QString::fromLatin1(c.routing));
        ASSERT_FALSE(bars) << c.tracking << " / " << c.routing;
        EXPECT_NE(bars.message().find(c.named), std::string::npos) << bars.message();
    }
}

TEST(IntelligentMail, TrackingCodeJoinsAndSplitsItsFields) {
    const struct {
        ImbTracking fields;
        const char* tracking;
    } valid[] = {
        {{"01", "234", "567094", "987654321"}, "01234567094987654321"},
        {{"00", "040", "901234567", "000001"}, "00040901234567000001"},
    };
    for (const auto& c : valid) {
        const auto tracking = imbTrackingCode(c.fields);
        ASSERT_TRUE(tracking) << tracking.message();
        EXPECT_EQ(*tracking, QLatin1String(c.tracking));
        const std::optional<ImbTracking> split = splitImbTracking(*tracking);
        ASSERT_TRUE(split);
        EXPECT_EQ(split->mailerId, c.fields.mailerId);
        EXPECT_EQ(split->serial, c.fields.serial);
    }

    const struct {
        ImbTracking fields;
        const char* named;
    } invalid[] = {
        {{"05", "234", "567094", "987654321"}, "barcode identifier"},
        {{"1", "234", "567094", "987654321"}, "barcode identifier"},
        {{"01", "23", "567094", "987654321"}, "service type"},
        {{"01", "234", "912345", "987654321"}, "mailer identifier"},  // 9 begins a 9-digit one
        {{"01", "234", "812345678", "987654"}, "mailer identifier"},  // a 9-digit one begins with 9
        {{"01", "234", "56709", "987654321"}, "mailer identifier"},
        {{"01", "234", "567094", "98765432"}, "serial number"},
        {{"01", "234", "901234567", "987654321"}, "serial number"},
        {{"01", "234", "567094", "98765432X"}, "serial number"},
    };
    for (const auto& c : invalid) {
        const auto tracking = imbTrackingCode(c.fields);
        ASSERT_FALSE(tracking) << c.named;
        EXPECT_NE(tracking.message().find(c.named), std::string::npos) << tracking.message();
    }
    EXPECT_FALSE(splitImbTracking(QStringLiteral("0123456709498765432")));
}

TEST(IntelligentMail, RoutingCodeIsTheZipAsPostNetTakesIt) {
    const struct {
        const char* zip;
        const char* address;
        TIMRoutingType type;
        const char* routing;
    } cases[] = {
        {"01234-5678", "123 MAIN ST", imr11Digit, "01234567823"},
        {"01234-5678", "", imr11Digit, "01234567899"},
        {"01234-5678", "123 MAIN ST", imr9Digit, "012345678"},
        {"01234-5678", "123 MAIN ST", imr5Digit, "01234"},
        {"01234-5678", "123 MAIN ST", imrNone, ""},
        {"01234", "123 MAIN ST", imr11Digit, "01234"},  // no +4, so no delivery point
        {"1234", "123 MAIN ST", imr11Digit, ""},        // fails the range test
        {"K1A 0B1", "", imr5Digit, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imbRoutingCode(QString::fromLatin1(c.zip), QString::fromLatin1(c.address), c.type),
                  QLatin1String(c.routing))
            << c.zip;

    // A piece whose ZIP fails still gets its barcode, without routing.
    const auto unrouted = intelligentMailBars(kExampleTracking, imbRoutingCode(QStringLiteral("ABCDE"), {}, imr11Digit));
    ASSERT_TRUE(unrouted);
    EXPECT_EQ(*unrouted, QStringLiteral("ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"));
}

// A slip in the typed bar table would leave one character bit unprinted and another
// printed twice; the four examples need not show it.
TEST(IntelligentMail, EveryCharacterBitDrivesExactlyOneBarPart) {
    std::set<std::pair<int, int>> used;
    for (const ImbBarSource& s : kImbBarSources) {
        used.insert({s.descenderCharacter, s.descenderBit});
        used.insert({s.ascenderCharacter, s.ascenderBit});
    }
    EXPECT_EQ(used.size(), std::size_t(kImbCharacterCount * kImbCharacterBits));
    for (const auto& [character, bit] : used) {
        EXPECT_TRUE(character >= 0 && character < kImbCharacterCount);
        EXPECT_TRUE(bit >= 0 && bit < kImbCharacterBits);
    }
}

TEST(IntelligentMail, BarsShareTheTrackerAndStayInsideTheirTolerances) {
    for (const ImbDimension& d : {kImbBarWidth, kImbBarPitch, kImbSpaceWidth, kImbTrackerHeight, kImbFullBarHeight,
                                  kImbAscenderHeight})
        EXPECT_TRUE(d.accepts(d.nominal)) << d.nominal;

    const std::vector<QRectF> rects = intelligentMailBarRects(QStringLiteral("FADT"));
    ASSERT_EQ(rects.size(), 4u);
    const double trackerTop = (0.145 - 0.048) / 2, trackerBottom = trackerTop + 0.048;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(rects[i].left(), double(i) / 22, 1e-12);
        EXPECT_NEAR(rects[i].width(), 0.020, 1e-12);
        EXPECT_LE(rects[i].top(), trackerTop + 1e-12);
        EXPECT_GE(rects[i].bottom(), trackerBottom - 1e-12);
    }
    EXPECT_NEAR(rects[0].height(), 0.145, 1e-12);
    EXPECT_NEAR(rects[1].top(), 0, 1e-12);           // ascender: from the top ...
    EXPECT_NEAR(rects[1].bottom(), trackerBottom, 1e-12);  // ... to the tracker's foot
    EXPECT_NEAR(rects[2].top(), trackerTop, 1e-12);  // descender: the mirror
    EXPECT_NEAR(rects[2].bottom(), 0.145, 1e-12);
    EXPECT_NEAR(rects[3].height(), 0.048, 1e-12);
}

}  // namespace
