// The test bar decoder reads back barcodes painted at printer resolutions, blurred
// and speckled as a scan would be, and refuses bar strings that are not codes.
#include "bar_decoder.h"

#include "layout/intelligent_mail.h"
#include "layout/intelligent_mail_tables.h"
#include "layout/postnet.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

using namespace qorvel::layout;

namespace {

// Where the painted barcode's top-left corner stands, and the region searched for it.
const QPointF kOrigin(0.3, 0.4);
const QRectF kRegion(0.2, 0.3, 3.3, 0.35);

// A strip of paper with the bars at kOrigin and a line of print just above them,
// inside the same columns but outside the search region.
QImage paint(const std::vector<QRectF>& bars, double dpi) {
    QImage image(int(3.6 * dpi), int(0.8 * dpi), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpi, dpi);
    p.fillRect(QRectF(0.3, 0.2, 2.5, 0.08), Qt::black);
    for (const QRectF& bar : bars)
        p.fillRect(bar.translated(kOrigin), Qt::black);
    return image;
}

// A 3×3 blur and grey speckle, as toner and a scanner leave them.
QImage roughen(const QImage& clean) {
    QImage out(clean.size(), QImage::Format_Grayscale8);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> speckle(-40, 40);
    for (int y = 0; y < clean.height(); ++y) {
        for (int x = 0; x < clean.width(); ++x) {
            int sum = 0, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (clean.rect().contains(x + dx, y + dy)) {
                        sum += clean.constScanLine(y + dy)[x + dx];
                        ++count;
                    }
            out.scanLine(y)[x] = uchar(std::clamp(sum / count + speckle(random), 0, 255));
        }
    }
    return out;
}

struct Scan {
    double dpi;
    bool rough;
};
const Scan kScans[] = {{300, false}, {300, true}, {600, false}, {600, true}};

QImage scanned(const std::vector<QRectF>& bars, const Scan& scan) {
    const QImage clean = paint(bars, scan.dpi);
    return scan.rough ? roughen(clean) : clean;
}

// Within three quarters of a pixel of the painted size.
void expectInches(double measured, double painted, const Scan& scan, const char* what) {
    EXPECT_NEAR(measured, painted, 0.75 / scan.dpi) << what << " at " << scan.dpi << " dpi"
                                                    << (scan.rough ? ", rough" : "");
}

TEST(BarDecoder, ReadsPostNetBackWithItsSizes) {
    const QString code = *postNetCode(QStringLiteral("12345-6789"), QStringLiteral("123 MAIN ST"), pnbc11Digit);
    const QString bars = postNetBarString(code);
    for (const Scan& scan : kScans) {
        const std::vector<FoundBar> found = findBars(scanned(postNetBarRects(bars), scan), scan.dpi, kRegion);
        const PostNetReading reading = readPostNet(found);
        ASSERT_EQ(reading.bars, bars) << scan.dpi << " dpi" << (scan.rough ? ", rough" : "");
        const auto digits = decodePostNetBars(reading.bars);
        ASSERT_TRUE(digits) << digits.message();
        EXPECT_EQ(*digits, code);
        expectInches(found.front().left, kOrigin.x(), scan, "left edge");
        expectInches(found.front().top, kOrigin.y(), scan, "top edge");
        expectInches(reading.pitch, kPostNetBarPitch, scan, "pitch");
        expectInches(reading.width, kPostNetBarWidth, scan, "width");
        expectInches(reading.tallHeight, kPostNetTallHeight, scan, "tall bars");
        expectInches(reading.shortHeight, kPostNetShortHeight, scan, "short bars");
    }
}

TEST(BarDecoder, ReadsIntelligentMailBackInsideItsTolerances) {
    const QString tracking = QStringLiteral("00040901234567000001");
    const QString routing = QStringLiteral("01234567891");
    const QString bars = *intelligentMailBars(tracking, routing);
    for (const Scan& scan : kScans) {
        const ImbReading reading = readIntelligentMail(findBars(scanned(intelligentMailBarRects(bars), scan), scan.dpi,
                                                                kRegion));
        ASSERT_EQ(reading.bars, bars) << scan.dpi << " dpi" << (scan.rough ? ", rough" : "");
        const auto codes = decodeIntelligentMailBars(reading.bars);
        ASSERT_TRUE(codes) << codes.message();
        EXPECT_EQ(codes->tracking, tracking);
        EXPECT_EQ(codes->routing, routing);

        expectInches(reading.pitch, kImbBarPitch.nominal, scan, "pitch");
        expectInches(reading.width, kImbBarWidth.nominal, scan, "width");
        expectInches(reading.fullHeight, kImbFullBarHeight.nominal, scan, "full bars");
        expectInches(reading.ascenderHeight, kImbAscenderHeight.nominal, scan, "ascenders");
        expectInches(reading.descenderHeight, kImbDescenderHeight.nominal, scan, "descenders");
        expectInches(reading.trackerHeight, kImbTrackerHeight.nominal, scan, "trackers");
        EXPECT_TRUE(kImbBarPitch.accepts(reading.pitch) && kImbBarWidth.accepts(reading.width) &&
                    kImbSpaceWidth.accepts(reading.space) && kImbFullBarHeight.accepts(reading.fullHeight) &&
                    kImbAscenderHeight.accepts(reading.ascenderHeight) &&
                    kImbDescenderHeight.accepts(reading.descenderHeight) &&
                    kImbTrackerHeight.accepts(reading.trackerHeight));
    }
}

TEST(BarDecoder, DecodesEveryRoutingLength) {
    for (const char* routing : {"", "01234", "012345678", "01234567891", "99999999999"}) {
        const auto bars = intelligentMailBars(QStringLiteral("01234567094987654321"), QString::fromLatin1(routing));
        ASSERT_TRUE(bars);
        const auto codes = decodeIntelligentMailBars(*bars);
        ASSERT_TRUE(codes) << codes.message();
        EXPECT_EQ(codes->routing, QLatin1String(routing));
        EXPECT_EQ(codes->tracking, QStringLiteral("01234567094987654321"));
    }
}

TEST(BarDecoder, RefusesPostNetBarsThatAreNoCode) {
    const struct {
        const char* bars;
        const char* why;
    } cases[] = {
        {"FHHHFFF", "correction"},       // the digit 1 alone does not sum to ten
        {"HHHHFFHHHFFF", "frame"},       // the left frame bar is short
        {"FHHHFFHHHFFF", "correction"},  // 1 1
        {"FHHHHHHHHFFF", "digit"},       // no tall bar in the first five
        {"FHHHFFH", "bars"},             // one bar short of a frame
    };
    for (const auto& c : cases) {
        const auto digits = decodePostNetBars(QString::fromLatin1(c.bars));
        ASSERT_FALSE(digits) << c.bars;
        EXPECT_NE(digits.message().find(c.why), std::string::npos) << digits.message();
    }
}

// Raises or lowers one part of a bar: the ascender or the descender.
QString toggled(QString bars, int index, bool ascender) {
    const char kind = bars[index].toLatin1();
    bool up = kind == 'F' || kind == 'A', down = kind == 'F' || kind == 'D';
    (ascender ? up : down) = !(ascender ? up : down);
    bars[index] = QLatin1Char(up ? (down ? 'F' : 'A') : (down ? 'D' : 'T'));
    return bars;
}

bool partIsUp(const QString& bars, int index, bool ascender) {
    const char kind = bars[index].toLatin1();
    return kind == 'F' || kind == (ascender ? 'A' : 'D');
}

TEST(BarDecoder, RefusesIntelligentMailBarsThatAreNoCode) {
    const QString good = *intelligentMailBars(QStringLiteral("01234567094987654321"), QStringLiteral("01234567891"));
    EXPECT_FALSE(decodeIntelligentMailBars(good.left(64)));
    EXPECT_FALSE(decodeIntelligentMailBars(good.left(64) + QLatin1Char('X')));

    // One bar part more or less leaves a character with a bit count no character has.
    const auto flipped = decodeIntelligentMailBars(toggled(good, 30, true));
    ASSERT_FALSE(flipped);
    EXPECT_NE(flipped.message().find("Character"), std::string::npos) << flipped.message();

    // Moving a set bit of character A to a clear bit keeps a valid character but
    // changes the codeword: only the frame check can tell.
    int setPart = -1, clearPart = -1;
    bool setIsAscender = false, clearIsAscender = false;
    for (int i = 0; i < kImbBarCount; ++i) {
        for (bool ascender : {false, true}) {
            const ImbBarSource& s = kImbBarSources[i];
            if ((ascender ? s.ascenderCharacter : s.descenderCharacter) != 0)
                continue;
            int& part = partIsUp(good, i, ascender) ? setPart : clearPart;
            bool& isAscender = partIsUp(good, i, ascender) ? setIsAscender : clearIsAscender;
            if (part < 0) {
                part = i;
                isAscender = ascender;
            }
        }
    }
    ASSERT_TRUE(setPart >= 0 && clearPart >= 0);
    const auto moved = decodeIntelligentMailBars(toggled(toggled(good, setPart, setIsAscender), clearPart,
                                                         clearIsAscender));
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.message().find("frame check"), std::string::npos) << moved.message();
}

}  // namespace
