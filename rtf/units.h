#pragma once

#include "print/units.h"

#include <QtGlobal>

// The one home of the rich-text component's length conversions.
//
// RTF and the page settings count twips (1440 to the inch, 20 to the point). Inside a
// QTextDocument, paragraph lengths (indents, spacing, tab positions) are pixels at 96
// to the inch, as everywhere in Qorvel, so an editor showing the document at zoom 1
// shows them at their true size; font sizes there are points. The page layout works in
// twips, and the canvas takes inches.
namespace qorvel::rtf {

// The numbers themselves are the program's one set (print/units.h).
inline constexpr int kTwipsPerInch = int(units::kTwipsPerInch);
inline constexpr int kTwipsPerPoint = int(units::kTwipsPerInch / units::kPointsPerInch);
inline constexpr double kTwipsPerDocumentPixel = units::kTwipsPerInch / units::kLayoutPixelsPerInch;

inline double twipsToDocumentPixels(double twips) { return twips / kTwipsPerDocumentPixel; }
inline int documentPixelsToTwips(double pixels) { return qRound(pixels * kTwipsPerDocumentPixel); }
inline double twipsToInches(double twips) { return twips / kTwipsPerInch; }
inline double inchesToTwips(double inches) { return inches * kTwipsPerInch; }
inline double pointsToTwips(double points) { return points * kTwipsPerPoint; }

}  // namespace qorvel::rtf
