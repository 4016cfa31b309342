#include "layout/intelligent_mail_tables.h"

#include <bit>

namespace qorvel::layout {

namespace {

unsigned mirror13(unsigned bits) {
    unsigned out = 0;
    for (int i = 0; i < kImbCharacterBits; ++i)
        if (bits & (1u << i))
            out |= 1u << (kImbCharacterBits - 1 - i);
    return out;
}

// Fills `table` with every 13-bit value that has `setBits` bits set: each value with
// its mirror image next to it from the front, values symmetric in themselves from the
// back, so the codeword order is fixed by counting alone.
template <std::size_t N>
void fillCharacters(uint16_t* table, int setBits) {
    std::size_t lower = 0, upper = N - 1;
    for (unsigned value = 0; value < (1u << kImbCharacterBits); ++value) {
        if (std::popcount(value) != setBits)
            continue;
        const unsigned mirrored = mirror13(value);
        if (mirrored < value)
            continue;  // already placed beside its mirror
        if (mirrored == value) {
            table[upper--] = static_cast<uint16_t>(value);
        } else {
            table[lower++] = static_cast<uint16_t>(value);
            table[lower++] = static_cast<uint16_t>(mirrored);
        }
    }
}

}  // namespace

const std::array<uint16_t, kImbCodewordRange>& imbCodewordCharacters() {
    static const std::array<uint16_t, kImbCodewordRange> table = [] {
        std::array<uint16_t, kImbCodewordRange> t{};
        fillCharacters<kImbFiveOf13Count>(t.data(), 5);
        fillCharacters<kImbTwoOf13Count>(t.data() + kImbFiveOf13Count, 2);
        return t;
    }();
    return table;
}

namespace {

constexpr ImbBarSource bar(char descender, int descenderBit, char ascender, int ascenderBit) {
    return {descender - 'A', descenderBit, ascender - 'A', ascenderBit};
}

}  // namespace

// Written as the bar-to-character table is published: characters by letter.
const std::array<ImbBarSource, kImbBarCount> kImbBarSources = {
    bar('H', 2, 'E', 3),  bar('B', 10, 'A', 0), bar('J', 12, 'C', 8), bar('F', 5, 'G', 11),
    bar('I', 9, 'D', 1),  bar('A', 1, 'F', 12), bar('C', 5, 'B', 8),  bar('E', 4, 'J', 11),
    bar('G', 3, 'I', 10), bar('D', 9, 'H', 6),  bar('F', 11, 'B', 4), bar('I', 5, 'C', 12),
    bar('J', 10, 'A', 2), bar('H', 1, 'G', 7),  bar('D', 6, 'E', 9),  bar('A', 3, 'I', 6),
    bar('G', 4, 'C', 7),  bar('B', 1, 'J', 9),  bar('H', 10, 'F', 2), bar('E', 0, 'D', 8),
    bar('G', 2, 'A', 4),  bar('I', 11, 'B', 0), bar('J', 8, 'D', 12), bar('C', 6, 'H', 7),
    bar('F', 1, 'E', 10), bar('B', 12, 'G', 9), bar('H', 3, 'I', 0),  bar('F', 8, 'J', 7),
    bar('E', 6, 'C', 10), bar('D', 4, 'A', 5),  bar('I', 4, 'F', 7),  bar('H', 11, 'B', 9),
    bar('G', 0, 'J', 6),  bar('A', 6, 'E', 8),  bar('C', 1, 'D', 2),  bar('F', 9, 'I', 12),
    bar('E', 11, 'G', 1), bar('J', 5, 'H', 4),  bar('D', 3, 'B', 2),  bar('A', 7, 'C', 0),
    bar('B', 3, 'E', 1),  bar('G', 10, 'D', 5), bar('I', 7, 'J', 4),  bar('C', 11, 'F', 6),
    bar('A', 8, 'H', 12), bar('E', 2, 'I', 1),  bar('F', 10, 'D', 0), bar('J', 3, 'A', 9),
    bar('G', 5, 'C', 4),  bar('H', 8, 'B', 7),  bar('F', 0, 'E', 5),  bar('C', 3, 'A', 10),
    bar('G', 12, 'J', 2), bar('D', 11, 'B', 6), bar('I', 8, 'H', 9),  bar('F', 4, 'A', 11),
    bar('B', 5, 'C', 2),  bar('J', 1, 'E', 12), bar('I', 3, 'G', 6),  bar('H', 0, 'D', 7),
    bar('E', 7, 'H', 5),  bar('A', 12, 'B', 11), bar('C', 9, 'J', 0), bar('G', 8, 'F', 3),
    bar('D', 10, 'I', 2),
};

}  // namespace qorvel::layout
