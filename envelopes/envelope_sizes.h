#pragma once

#include <QSizeF>
#include <QString>
#include <array>

namespace qorvel::envelopes {

// An envelope size: the size dialog's entry, the paper code the printer is asked for,
// and the envelope's long side (width) and short side (height) in inches as the
// design surface, placement and checks use them.
struct EnvelopeSize {
    const char* entry;  // "Envelope #10 4 1/8 x 9 1/2 inches"
    int code;           // 20
    double width, height;
};

// In the order the size dialog lists them. Metric sizes are their millimetres
// divided by 25, as envelope definitions have always been laid out.
extern const std::array<EnvelopeSize, 16> kEnvelopeSizes;

// nullptr for a code that is not in the table.
const EnvelopeSize* envelopeSizeByCode(int code);
// Width and height of a code; (-1, -1) when it is not a known size.
QSizeF envelopeInches(int code);

}  // namespace qorvel::envelopes
