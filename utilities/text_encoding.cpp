#include "utilities/text_encoding.h"

#include <QByteArray>
#include <QIODevice>

namespace qorvel {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// Length of the valid UTF-8 sequence at p, 0 when invalid; -1 when the data ends inside it.
int utf8SequenceLength(const unsigned char* p, qsizetype left) {
    const unsigned char b = p[0];
    int extra;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        c = b & 0x07;
    } else {
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        if (k >= left)
            return -1;
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return extra + 1;
}

}  // namespace

EncodingGuess guessEncoding(QByteArrayView start) {
    EncodingGuess guess;
    if (start.startsWith(QByteArrayView("\xFF\xFE", 2)) || start.startsWith(QByteArrayView("\xFE\xFF", 2)) ||
        start.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
        guess.problem = QStringLiteral(
            "The file is saved as UTF-16 or UTF-32 text. Save it as \"CSV UTF-8\" or as plain text and choose it again.");
        return guess;
    }
    if (start.startsWith(QByteArrayView(kUtf8Mark, 3))) {
        guess.byteOrderMark = true;
        start = start.sliced(3);
    }
    if (start.contains('\0')) {
        guess.problem = QStringLiteral("The file is not a text file.");
        return guess;
    }
    if (guess.byteOrderMark)
        return guess;
    const auto* p = reinterpret_cast<const unsigned char*>(start.data());
    const qsizetype n = start.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = utf8SequenceLength(p + i, n - i);
        if (len < 0)
            break;
        if (len == 0) {
            guess.encoding = TextEncoding::Windows1252;
            break;
        }
        i += len;
    }
    return guess;
}

EncodingGuess chooseEncoding(QIODevice& device, EncodingChoice choice, qint64 sampleBytes) {
    EncodingGuess guess = guessEncoding(device.peek(sampleBytes));
    if (guess.problem.isEmpty() && choice != EncodingChoice::Automatic)
        guess.encoding = choice == EncodingChoice::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    return guess;
}

QString encodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

}  // namespace qorvel
