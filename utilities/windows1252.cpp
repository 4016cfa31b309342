#include "utilities/windows1252.h"

#include "engine/codepage.h"

#include <QString>
#include <array>
#include <bitset>

namespace qorvel {

namespace {

struct Tables {
    std::array<char16_t, 256> chars{};
    std::bitset<0x10000> fits;
    Tables() {
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = engine::cp1252::toUtf8(std::string(1, static_cast<char>(b)));
            chars[b] = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).at(0).unicode();
            fits.set(chars[b]);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

QChar windows1252Char(unsigned char byte) { return QChar(tables().chars[byte]); }

bool fitsWindows1252(char32_t c) { return c < 0x10000 && tables().fits.test(c); }

}  // namespace qorvel
