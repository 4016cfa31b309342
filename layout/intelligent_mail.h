#pragma once

#include "engine/status.h"
#include "layout/element_types.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The Intelligent Mail barcode: a 20-digit tracking code and a routing code of 0, 5,
// 9 or 11 digits in 65 bars of four kinds, 'F' full, 'A' ascender, 'D' descender and
// 'T' tracker (the short middle part every bar has). Widget-free, like POSTNET: the
// element draws the rectangles it is given.
namespace qorvel::layout {

inline constexpr int kImbTrackingLength = 20;

// The fields of a tracking code, in the order they stand in it.
struct ImbTracking {
    QString barcodeId;    // 2 digits, the second 0 to 4
    QString serviceType;  // 3 digits
    QString mailerId;     // 6 digits beginning 0 to 8, or 9 digits beginning 9
    QString serial;       // 9 digits after a 6-digit mailer id, 6 after a 9-digit one
};

// The 20-digit tracking code of its fields, or an error naming the field at fault.
engine::Result<QString> imbTrackingCode(const ImbTracking& fields);

// The fields of a 20-digit tracking code; the mailer id's first digit tells its
// length. Nullopt when the text is not 20 digits.
std::optional<ImbTracking> splitImbTracking(const QString& tracking);

// How many digits the serial number has beside `mailerId` (9 or 6).
int imbSerialLength(const QString& mailerId);

// The routing code a record gives: its ZIP, ZIP+4 or ZIP+4 and delivery point digits
// exactly as the POSTNET element takes them. Empty for imrNone and for a ZIP that
// fails the POSTNET range test (such a piece still gets its barcode, unrouted).
QString imbRoutingCode(const QString& zip, const QString& addressLine, TIMRoutingType type);

// The 65 bars of a tracking and a routing code as a string of A, D, F and T, left to
// right; an error saying which input is wrong and how.
engine::Result<QString> intelligentMailBars(const QString& tracking, const QString& routing);

// The encoding step by step, as worked examples publish it, so that a fault shows in
// the step that made it.
struct ImbEncoding {
    QByteArray binary;                 // the codes as one number, 13 bytes, most significant first
    unsigned frameCheck = 0;           // 11 bits
    std::array<unsigned, 10> codewords{};   // A to J as the number divides into them
    std::array<unsigned, 10> characters{};  // 13 bits each, after the frame check's inversions
    QString bars;
};
engine::Result<ImbEncoding> intelligentMailEncoding(const QString& tracking, const QString& routing);

// A printed dimension in inches: the value we print and the range a sorter accepts.
struct ImbDimension {
    double nominal, minimum, maximum;
    constexpr bool accepts(double inches) const { return inches >= minimum && inches <= maximum; }
};

inline constexpr ImbDimension kImbBarWidth{0.020, 0.015, 0.025};
// Left edge to left edge: 22 bars to the inch, between 20 and 24.
inline constexpr ImbDimension kImbBarPitch{1.0 / 22, 1.0 / 24, 1.0 / 20};
inline constexpr ImbDimension kImbSpaceWidth{1.0 / 22 - 0.020, 0.012, 0.040};
inline constexpr ImbDimension kImbTrackerHeight{0.048, 0.039, 0.057};
inline constexpr ImbDimension kImbFullBarHeight{0.145, 0.125, 0.165};
// An ascender bar is the tracker and the part above it; a descender bar mirrors it
// below. Bars are centred on one line, so its nominal height is half full plus half
// tracker.
inline constexpr ImbDimension kImbAscenderHeight{(kImbFullBarHeight.nominal + kImbTrackerHeight.nominal) / 2,
                                                 0.082, 0.111};
inline constexpr ImbDimension kImbDescenderHeight = kImbAscenderHeight;

// The bars of a bar string as filled rectangles in inches from the element's top-left
// corner (the top of the full bars is 0), at the nominal dimensions.
std::vector<QRectF> intelligentMailBarRects(const QString& bars);

}  // namespace qorvel::layout
