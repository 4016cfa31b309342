#include "layout/postnet.h"

#include <QStringList>
#include <array>

namespace qorvel::layout {

namespace {

// Five bars per digit, 1 = tall; every digit has exactly two tall bars.
constexpr std::array<const char*, 10> kDigitBars = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100"};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString digitsOf(const QString& text) {
    QString out;
    for (QChar c : text)
        if (isDigit(c))
            out += c;
    return out;
}

bool isOrdinalSuffix(const QString& twoLetters) {
    static const QStringList suffixes = {QStringLiteral("ST"), QStringLiteral("ND"), QStringLiteral("RD"),
                                         QStringLiteral("TH")};
    return suffixes.contains(twoLetters);
}

}  // namespace

bool postNetZipInRange(const QString& zip) {
    return zip.size() >= 5 && zip >= QLatin1String("00000") && zip <= QLatin1String("99999-9999");
}

QString deliveryPointDigits(const QString& addressLine) {
    const QString line = addressLine.toUpper();
    if (line.contains(QLatin1String("APO")) || line.contains(QLatin1String("FPO")))
        return QStringLiteral("99");

    // Read from the end so that the last number of the line is found first; the
    // digits fill the result from the right.
    QString result = QStringLiteral("  ");
    int captured = 0;
    bool fraction = false, ordinal = false;
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        const QChar c = line[i];
        if (isDigit(c)) {
            if (!fraction && !ordinal && captured < 2)
                result[captured++ == 0 ? 1 : 0] = c;
        } else if (c == QLatin1Char(' ')) {
            if (captured > 0)
                break;
            fraction = ordinal = false;
        } else if (c == QLatin1Char('/') && captured > 0) {
            // The digits read so far were the denominator of a fraction such as 1/2.
            fraction = true;
            captured = 0;
            result = QStringLiteral("  ");
        } else if (captured == 1) {
            // A letter or sign before a single digit (APT B5, #5) ends the number.
            result[0] = QLatin1Char('0');
            captured = 2;
        } else if (isOrdinalSuffix(line.mid(i, 2))) {
            ordinal = true;
        }
    }
    if (result == QLatin1String("  "))
        return QStringLiteral("99");
    if (result[0] == QLatin1Char(' '))
        result[0] = QLatin1Char('0');
    return result;
}

std::optional<QString> postNetDigits(const QString& zip, const QString& addressLine, TPostNetBarCodeType type) {
    if (!postNetZipInRange(zip))
        return std::nullopt;
    const QString digits = digitsOf(zip);
    if (digits.size() < 5)
        return std::nullopt;
    if (type == pnbc5Digit || digits.size() < 9)
        return digits.left(5);
    if (type == pnbc9Digit)
        return digits.left(9);
    return digits.left(9) + deliveryPointDigits(addressLine);
}

QChar postNetCorrectionDigit(const QString& digits) {
    int sum = 0;
    for (QChar c : digits)
        sum += c.digitValue();
    return QChar('0' + (10 - sum % 10) % 10);
}

std::optional<QString> postNetCode(const QString& zip, const QString& addressLine, TPostNetBarCodeType type) {
    std::optional<QString> digits = postNetDigits(zip, addressLine, type);
    if (digits)
        *digits += postNetCorrectionDigit(*digits);
    return digits;
}

QString postNetBarString(const QString& code) {
    QString bars = QStringLiteral("F");
    for (QChar c : code)
        for (const char* b = kDigitBars[c.digitValue()]; *b; ++b)
            bars += *b == '1' ? QLatin1Char('F') : QLatin1Char('H');
    bars += QLatin1Char('F');
    return bars;
}

std::vector<QRectF> postNetBarRects(const QString& bars) {
    std::vector<QRectF> rects;
    rects.reserve(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double height = bars[i] == QLatin1Char('F') ? kPostNetTallHeight : kPostNetShortHeight;
        rects.emplace_back(i * kPostNetBarPitch, kPostNetTallHeight - height, kPostNetBarWidth, height);
    }
    return rects;
}

}  // namespace qorvel::layout
