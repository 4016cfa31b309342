#pragma once

#include <QString>

// The units the letter designer's dialogs show lengths in. The document keeps twips;
// a dialog shows a length in the unit chosen and turns what is typed back into twips
// at once, so a value shown and not touched comes back unchanged.
namespace qorvel::letters {

enum class LengthUnit { Inch, Cm, Twips, Points };

// Inches and centimetres with two decimals, twips whole, points as whole points.
QString lengthText(int twips, LengthUnit unit);
// What a box holds, in twips, rounded: inches × 1440, centimetres × 566.929, points × 20.
// An empty box counts as 0, and so does text that is no number; the result is kept
// within ±kMaxTwips.
int lengthTwips(const QString& text, LengthUnit unit);

inline constexpr int kMaxTwips = 1'440'000;  // 1,000 inches: far beyond any paper

// "inches" or "centimeters", for the paragraph dialog's hints.
QString unitWord(LengthUnit unit);

}  // namespace qorvel::letters
