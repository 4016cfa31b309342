#pragma once

#include <array>
#include <cstdint>

// The two tables of the Intelligent Mail barcode that are not arithmetic: which 13-bit
// character stands for each codeword, and which character bit raises each bar's
// ascender and descender. The encoder and the test decoder share them.
namespace qorvel::layout {

inline constexpr int kImbCharacterCount = 10;  // characters A to J
inline constexpr int kImbCharacterBits = 13;
inline constexpr int kImbBarCount = 65;
inline constexpr int kImbFiveOf13Count = 1287;  // characters with five of 13 bits set
inline constexpr int kImbTwoOf13Count = 78;     // characters with two of 13 bits set
inline constexpr int kImbCodewordRange = kImbFiveOf13Count + kImbTwoOf13Count;

// Codeword 0 to 1364 to its character: the five-bit characters first, then the two-bit
// ones. Each table holds a character and its bit mirror side by side, and the
// characters that are their own mirror at its end.
const std::array<uint16_t, kImbCodewordRange>& imbCodewordCharacters();

// Where one bar takes its descender and its ascender from: a character (0 = A) and a
// bit of it (0 = least significant). A set bit draws that part of the bar.
struct ImbBarSource {
    int descenderCharacter, descenderBit;
    int ascenderCharacter, ascenderBit;
};

// The 65 bars from left to right. Every character bit drives exactly one bar part.
extern const std::array<ImbBarSource, kImbBarCount> kImbBarSources;

}  // namespace qorvel::layout
