#pragma once

#include "layout/element_types.h"

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// The POSTNET barcode of a record's ZIP code: which digits it carries and where its
// bars stand. Widget-free, so the barcode element only loops over the rectangles and
// hands each to the report canvas.
namespace qorvel::layout {

// Bar sizes in inches.
inline constexpr double kPostNetBarWidth = 0.015;
inline constexpr double kPostNetBarPitch = 0.046;  // left edge to left edge
inline constexpr double kPostNetTallHeight = 0.125;
inline constexpr double kPostNetShortHeight = 0.055;  // bottom-aligned with the tall bars

// The ZIP test a record must pass to get a barcode: at least five characters and
// between "00000" and "99999-9999" in plain character-code order (so a postal code
// that starts with a letter gets none). `zip` is the field text as the record holds it.
bool postNetZipInRange(const QString& zip);

// The two delivery point digits of an address line: the last one or two digits of
// the line's last number, leaving out fractions (123 1/2) and ordinals (5TH); "0"
// before a single digit; "99" for a line without digits or one naming an APO or FPO.
QString deliveryPointDigits(const QString& addressLine);

// The digits of a ZIP code, correction digit excluded, for the given form: the ZIP's
// first five digits, its first nine (ZIP+4), or those nine and the delivery point
// digits of `addressLine`. A ZIP with fewer than nine digits gives the five-digit form
// whatever the type asks, since only 5, 9 and 11 digits make a code a sorter reads.
// Nullopt when the ZIP fails the range test or holds fewer than five digits.
std::optional<QString> postNetDigits(const QString& zip, const QString& addressLine,
                                     TPostNetBarCodeType type);

// The digit that brings the sum of all digits to a multiple of ten.
// REQUIRES: `digits` holds only 0-9.
QChar postNetCorrectionDigit(const QString& digits);

// postNetDigits followed by the correction digit: what the barcode carries.
std::optional<QString> postNetCode(const QString& zip, const QString& addressLine,
                                   TPostNetBarCodeType type);

// The bars of a code, left to right: 'F' for a tall bar, 'H' for a short one, with a
// tall frame bar at each end. REQUIRES: `code` holds only 0-9.
QString postNetBarString(const QString& code);

// The bars of a bar string as filled rectangles in inches from the element's top-left
// corner (the top of the tall bars is 0). The length depends only on the bar count.
std::vector<QRectF> postNetBarRects(const QString& bars);

}  // namespace qorvel::layout
