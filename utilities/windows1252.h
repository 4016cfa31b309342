#pragma once

#include <QChar>

// The engine's Windows-1252 codec as per-character look-ups, for text held in QStrings.
namespace qorvel {

QChar windows1252Char(unsigned char byte);
// True when the table can store the character (a code point; surrogate pairs never fit).
bool fitsWindows1252(char32_t c);

}  // namespace qorvel
