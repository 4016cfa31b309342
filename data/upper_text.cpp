#include "upper_text.h"

#include "engine/codepage.h"

#include <array>

namespace qorvel {

namespace {

// Every letter 1252 can hold lies below U+0180; the mapping is read once from the
// engine's own case table.
constexpr char16_t kCovered = 0x180;

std::array<char16_t, kCovered> makeUpperTable() {
    std::array<char16_t, kCovered> table{};
    for (char16_t u = 0; u < kCovered; ++u)
        table[u] = u;
    for (int b = 0; b < 256; ++b) {
        const unsigned char up = engine::cp1252::upper(static_cast<unsigned char>(b));
        if (up == b)
            continue;
        const QString from = QString::fromStdString(engine::cp1252::toUtf8(std::string(1, char(b))));
        const QString to = QString::fromStdString(engine::cp1252::toUtf8(std::string(1, char(up))));
        if (from.size() == 1 && to.size() == 1 && from.at(0).unicode() < kCovered)
            table[from.at(0).unicode()] = to.at(0).unicode();
    }
    return table;
}

}  // namespace

QString upper1252(const QString& text) {
    static const std::array<char16_t, kCovered> table = makeUpperTable();
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < kCovered)
            c = QChar(table[c.unicode()]);
    }
    return out;
}

}  // namespace qorvel
