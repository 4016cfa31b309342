#include "layout/intelligent_mail.h"

#include "layout/intelligent_mail_tables.h"
#include "layout/postnet.h"

#include <array>

namespace qorvel::layout {

namespace {

// The tracking and routing codes make a number of up to 102 bits.
__extension__ using Number = unsigned __int128;

constexpr int kNumberBits = 102;
constexpr unsigned kFrameCheckPolynomial = 0xF35;  // 11 bits, its leading x^11 left out
constexpr unsigned kFrameCheckInitial = 0x7FF;
constexpr unsigned kFrameCheckTopBit = 0x400;
// The number is split into codeword A (0 to 658), eight codewords B to I of base
// 1365 and codeword J of base 636. J is then doubled, so that an odd J shows bars
// read the wrong way round, and A raised by 659 when the frame check's top bit is set.
constexpr unsigned kLastCodewordBase = 636;
constexpr unsigned kMiddleCodewordBase = kImbCodewordRange;
constexpr unsigned kFirstCodewordOffset = 659;

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

Number numberOf(const QString& digits) {
    Number n = 0;
    for (QChar c : digits)
        n = n * 10 + unsigned(c.digitValue());
    return n;
}

// Each routing length has its own range of numbers, so no two lengths collide:
// none is 0, five digits 1 to 100000, nine digits from 100001, eleven beyond those.
Number routingNumber(const QString& routing) {
    constexpr Number kAfterFive = 100000 + 1;
    constexpr Number kAfterNine = Number(1000000000) + kAfterFive;
    switch (routing.size()) {
    case 5:
        return numberOf(routing) + 1;
    case 9:
        return numberOf(routing) + kAfterFive;
    case 11:
        return numberOf(routing) + kAfterNine;
    default:
        return 0;
    }
}

Number codeNumber(const QString& tracking, const QString& routing) {
    Number n = routingNumber(routing);
    n = n * 10 + unsigned(tracking[0].digitValue());
    n = n * 5 + unsigned(tracking[1].digitValue());  // the second digit is only 0 to 4
    for (qsizetype i = 2; i < tracking.size(); ++i)
        n = n * 10 + unsigned(tracking[i].digitValue());
    return n;
}

// An 11-bit cyclic redundancy check over the number's 102 bits, most significant first.
unsigned frameCheck(Number n) {
    unsigned fcs = kFrameCheckInitial;
    for (int bit = kNumberBits - 1; bit >= 0; --bit) {
        const bool in = (n >> bit) & 1;
        const bool top = fcs & kFrameCheckTopBit;
        fcs = ((fcs << 1) ^ (in != top ? kFrameCheckPolynomial : 0)) & 0x7FF;
    }
    return fcs;
}

engine::Status failure(const QString& text) { return engine::Status::Error(text.toStdString()); }

engine::Status checkTracking(const QString& tracking) {
    if (tracking.size() != kImbTrackingLength || !allDigits(tracking))
        return failure(QStringLiteral("The tracking code \"%1\" is not 20 digits: it needs the barcode identifier, "
                                      "service type, mailer identifier and serial number, digits only.")
                           .arg(tracking));
    if (tracking[1] > QLatin1Char('4'))
        return failure(QStringLiteral("The tracking code \"%1\" begins with the barcode identifier %2; its second "
                                      "digit must be 0 to 4.")
                           .arg(tracking, tracking.left(2)));
    return engine::Status::Ok();
}

engine::Status checkRouting(const QString& routing) {
    const auto size = routing.size();
    if ((size != 0 && size != 5 && size != 9 && size != 11) || !allDigits(routing))
        return failure(QStringLiteral("The routing code \"%1\" is not a ZIP code of 5 digits, 9 digits (ZIP+4) or "
                                      "11 digits (with the delivery point); leave it empty to print none.")
                           .arg(routing));
    return engine::Status::Ok();
}

char barLetter(bool ascender, bool descender) {
    if (ascender)
        return descender ? 'F' : 'A';
    return descender ? 'D' : 'T';
}

}  // namespace

int imbSerialLength(const QString& mailerId) { return mailerId.startsWith(QLatin1Char('9')) ? 6 : 9; }

engine::Result<QString> imbTrackingCode(const ImbTracking& f) {
    if (f.barcodeId.size() != 2 || !allDigits(f.barcodeId) || f.barcodeId[1] > QLatin1Char('4'))
        return failure(
            QStringLiteral("The barcode identifier \"%1\" must be 2 digits, the second 0 to 4.").arg(f.barcodeId));
    if (f.serviceType.size() != 3 || !allDigits(f.serviceType))
        return failure(QStringLiteral("The service type identifier \"%1\" must be 3 digits.").arg(f.serviceType));
    const int serialLength = imbSerialLength(f.mailerId);
    if (f.mailerId.size() != 15 - serialLength || !allDigits(f.mailerId))
        return failure(QStringLiteral("The mailer identifier \"%1\" must be 6 digits beginning 0 to 8, or 9 digits "
                                      "beginning 9.")
                           .arg(f.mailerId));
    if (f.serial.size() != serialLength || !allDigits(f.serial))
        return failure(QStringLiteral("The serial number \"%1\" must be %2 digits beside the mailer identifier %3.")
                           .arg(f.serial)
                           .arg(serialLength)
                           .arg(f.mailerId));
    return f.barcodeId + f.serviceType + f.mailerId + f.serial;
}

std::optional<ImbTracking> splitImbTracking(const QString& tracking) {
    if (tracking.size() != kImbTrackingLength || !allDigits(tracking))
        return std::nullopt;
    ImbTracking f;
    f.barcodeId = tracking.left(2);
    f.serviceType = tracking.mid(2, 3);
    const int mailerLength = 15 - imbSerialLength(tracking.mid(5));
    f.mailerId = tracking.mid(5, mailerLength);
    f.serial = tracking.mid(5 + mailerLength);
    return f;
}

QString imbRoutingCode(const QString& zip, const QString& addressLine, TIMRoutingType type) {
    static constexpr TPostNetBarCodeType kSameForm[] = {pnbc5Digit, pnbc5Digit, pnbc9Digit, pnbc11Digit};
    if (type == imrNone)
        return {};
    return postNetDigits(zip, addressLine, kSameForm[type]).value_or(QString());
}

engine::Result<ImbEncoding> intelligentMailEncoding(const QString& tracking, const QString& routing) {
    if (auto st = checkTracking(tracking); !st)
        return st;
    if (auto st = checkRouting(routing); !st)
        return st;

    ImbEncoding e;
    Number n = codeNumber(tracking, routing);
    e.binary.resize(13);
    for (int i = 12; i >= 0; --i)
        e.binary[i] = char((n >> (8 * (12 - i))) & 0xFF);
    const unsigned fcs = frameCheck(n);
    e.frameCheck = fcs;

    std::array<unsigned, kImbCharacterCount>& codewords = e.codewords;
    codewords[9] = unsigned(n % kLastCodewordBase);
    n /= kLastCodewordBase;
    for (int i = 8; i >= 1; --i) {
        codewords[i] = unsigned(n % kMiddleCodewordBase);
        n /= kMiddleCodewordBase;
    }
    codewords[0] = unsigned(n);
    unsigned first = codewords[0], last = codewords[9] * 2;
    if (fcs & kFrameCheckTopBit)
        first += kFirstCodewordOffset;

    // The ten lower frame check bits travel as characters written inverted.
    const auto& table = imbCodewordCharacters();
    std::array<unsigned, kImbCharacterCount>& characters = e.characters;
    for (int i = 0; i < kImbCharacterCount; ++i) {
        const unsigned codeword = i == 0 ? first : i == 9 ? last : codewords[i];
        characters[i] = table[codeword];
        if (fcs & (1u << i))
            characters[i] ^= (1u << kImbCharacterBits) - 1;
    }

    e.bars.reserve(kImbBarCount);
    for (const ImbBarSource& s : kImbBarSources) {
        const bool descender = (characters[s.descenderCharacter] >> s.descenderBit) & 1;
        const bool ascender = (characters[s.ascenderCharacter] >> s.ascenderBit) & 1;
        e.bars += QLatin1Char(barLetter(ascender, descender));
    }
    return e;
}

engine::Result<QString> intelligentMailBars(const QString& tracking, const QString& routing) {
    auto e = intelligentMailEncoding(tracking, routing);
    if (!e)
        return e.status();
    return e->bars;
}

std::vector<QRectF> intelligentMailBarRects(const QString& bars) {
    const double full = kImbFullBarHeight.nominal;
    const double trackerTop = (full - kImbTrackerHeight.nominal) / 2;
    const double trackerBottom = trackerTop + kImbTrackerHeight.nominal;
    std::vector<QRectF> rects;
    rects.reserve(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const char kind = bars[i].toLatin1();
        const double top = kind == 'F' || kind == 'A' ? 0 : trackerTop;
        const double bottom = kind == 'F' || kind == 'D' ? full : trackerBottom;
        rects.emplace_back(i * kImbBarPitch.nominal, top, kImbBarWidth.nominal, bottom - top);
    }
    return rects;
}

}  // namespace qorvel::layout
