#pragma once

#include <QtGlobal>

// The one home of the rich-text component's length conversions.
//
// RTF and the page settings count twips (1440 to the inch, 20 to the point). Inside a
// QTextDocument, paragraph lengths (indents, spacing, tab positions) are pixels at 96
// to the inch, as everywhere in Qorvel, so an editor showing the document at zoom 1
// shows them at their true size; font sizes there are points. The page layout works in
// twips, and the canvas takes inches.
namespace qorvel::rtf {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr double kTwipsPerDocumentPixel = 15.0;  // 1440 / 96

inline double twipsToDocumentPixels(double twips) { return twips / kTwipsPerDocumentPixel; }
inline int documentPixelsToTwips(double pixels) { return qRound(pixels * kTwipsPerDocumentPixel); }
inline double twipsToInches(double twips) { return twips / kTwipsPerInch; }
inline double inchesToTwips(double inches) { return inches * kTwipsPerInch; }
inline double pointsToTwips(double points) { return points * kTwipsPerPoint; }

}  // namespace qorvel::rtf
