// The POSTNET barcode: which digits a record's ZIP and address line give, the bars
// that carry them and where the element draws each bar.
#include "layout/postnet.h"

#include <gtest/gtest.h>

using namespace qorvel::layout;

namespace {

TEST(PostNet, DeliveryPointDigitsComeFromTheLastNumberOfTheLine) {
    const struct {
        const char* line;
        const char* digits;
    } cases[] = {
        {"123 MAIN ST", "23"},
        {"12 5TH AVE", "12"},                 // the ordinal 5TH is no house number
        {"12 5th ave", "12"},                 // read in upper case
        {"100 22ND ST", "00"},                // nor is 22ND
        {"123 1/2 ELM", "23"},                // the fraction's digits are skipped
        {"10 1/12 ELM", "10"},                // a two-digit denominator too
        {"123 MAIN ST APT 5", "05"},          // a single digit is padded
        {"100 MAIN ST #7", "07"},             // a sign before a single digit ends it
        {"PO BOX 4567", "67"},
        {"MAIN STREET", "99"},                // no digits
        {"", "99"},
        {"PSC 1234 BOX 5678 APO AE", "99"},   // military mail
        {"USS NIMITZ FPO AP 96620", "99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deliveryPointDigits(QString::fromLatin1(c.line)), QLatin1String(c.digits)) << c.line;
}

TEST(PostNet, CodeHoldsTheDigitsOfTheTypeAndTheCorrectionDigit) {
    const struct {
        const char* zip;
        const char* address;
        TPostNetBarCodeType type;
        const char* code;  // nullptr: no barcode
    } cases[] = {
        {"12345-6789", "", pnbc9Digit, "1234567895"},  // 45 + 5
        {"123456789", "", pnbc9Digit, "1234567895"},   // the dash is not needed
        {"12345-6789", "", pnbc5Digit, "123455"},
        {"12345-6789", "123 MAIN ST", pnbc11Digit, "123456789230"},
        {"12345-6789", "", pnbc11Digit, "123456789997"},  // no house number: 99
        {"00000", "", pnbc5Digit, "000000"},
        {"99999-9999", "", pnbc9Digit, "9999999999"},  // the top of the range
        // A ZIP without the +4 gives the five-digit code whatever the type: delivery
        // point digits after only five would make a code no sorter reads.
        {"12345", "123 MAIN ST", pnbc11Digit, "123455"},
        {"12345", "", pnbc9Digit, "123455"},
        {"12345-678", "123 MAIN ST", pnbc11Digit, "123455"},
        // No barcode at all:
        {"1234", "123 MAIN ST", pnbc11Digit, nullptr},         // four characters
        {"K1A 0B1", "", pnbc5Digit, nullptr},                  // begins with a letter
        {"ABCDE", "", pnbc5Digit, nullptr},
        {"99999-99999", "", pnbc9Digit, nullptr},              // above the range
        {" 12345", "", pnbc5Digit, nullptr},                   // a blank sorts below "00000"
        {"1234A", "", pnbc5Digit, nullptr},                    // in range, but four digits
    };
    for (const auto& c : cases) {
        const std::optional<QString> code = postNetCode(QString::fromLatin1(c.zip), QString::fromLatin1(c.address), c.type);
        if (c.code)
            EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.zip << " / " << c.address;
        else
            EXPECT_FALSE(code) << c.zip;
    }
}

TEST(PostNet, NineDigitCodeHasFiftyTwoBarsInsideTallFrameBars) {
    const QString bars = postNetBarString(QStringLiteral("1234567895"));
    EXPECT_EQ(bars.size(), 52);
    EXPECT_EQ(bars, QStringLiteral("F"
                                   "HHHFF" "HHFHF" "HHFFH" "HFHHF" "HFHFH"    // 1 2 3 4 5
                                   "HFFHH" "FHHHF" "FHHFH" "FHFHH" "HFHFH"    // 6 7 8 9 5
                                   "F"));
    EXPECT_EQ(postNetBarString(QStringLiteral("0")), QStringLiteral("FFFHHHF"));
}

TEST(PostNet, BarsStandAtTheirPitchFromTheElementCornerAndShareOneBottom) {
    const QString bars = postNetBarString(*postNetCode(QStringLiteral("12345-6789"), QStringLiteral("123 MAIN ST"),
                                                       pnbc11Digit));
    const std::vector<QRectF> rects = postNetBarRects(bars);
    ASSERT_EQ(rects.size(), 62u);
    EXPECT_NEAR(rects.back().right() - rects.front().left(), 2.821, 1e-9);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRectF& r = rects[i];
        EXPECT_NEAR(r.left(), 0.046 * double(i), 1e-9);
        EXPECT_NEAR(r.width(), 0.015, 1e-12);
        EXPECT_NEAR(r.bottom(), 0.125, 1e-12);
        EXPECT_NEAR(r.top(), bars[i] == QLatin1Char('F') ? 0.0 : 0.07, 1e-12) << i;
    }
}

}  // namespace
