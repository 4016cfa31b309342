#include "envelopes/envelope_sizes.h"

namespace qorvel::envelopes {

// B6 is listed "176 x 125 mm", short side first; as everywhere else the width is the
// long side (7.04 in). C4's short side, 229 mm, is taken at its true length (9.02 in)
// beside the table's 12.96 in for the long side.
const std::array<EnvelopeSize, 16> kEnvelopeSizes = {{
    {"Envelope #9 3 7/8 x 8 7/8 inches", 19, 8.875, 3.875},
    {"Envelope #10 4 1/8 x 9 1/2 inches", 20, 9.5, 4.125},
    {"Envelope #11 4 1/2 x 10 3/8 inches", 21, 10.375, 4.5},
    {"Envelope #12 4 3/4 x 11 inches", 22, 11.0, 4.75},
    {"Envelope #14 5 x 11 1/2 inches", 23, 11.5, 5.0},
    {"Envelope DL 110 x 220 mm", 27, 8.8, 4.4},
    {"Envelope C5 162 x 229 mm ", 28, 9.16, 6.48},
    {"Envelope C4  229 x 324 mm", 30, 12.96, 9.02},
    {"Envelope C6  114 x 162 mm", 31, 6.48, 4.56},
    {"Envelope C65 114 x 229 mm", 32, 9.16, 4.56},
    {"Envelope B4  250 x 353 mm", 33, 14.12, 10.0},
    {"Envelope B5  176 x 250 mm", 34, 10.0, 7.04},
    {"Envelope B6  176 x 125 mm", 35, 7.04, 5.0},
    {"Envelope 110 x 230 mm", 36, 9.2, 4.4},
    {"Envelope Monarch 3 7/8 x 7 1/2 inches", 37, 7.5, 3.875},
    {"6 3/4 Envelope 3 5/8 x 6 1/2 inches", 38, 6.5, 3.625},
}};

const EnvelopeSize* envelopeSizeByCode(int code) {
    for (const EnvelopeSize& s : kEnvelopeSizes)
        if (s.code == code)
            return &s;
    return nullptr;
}

QSizeF envelopeInches(int code) {
    const EnvelopeSize* s = envelopeSizeByCode(code);
    return s ? QSizeF(s->width, s->height) : QSizeF(-1, -1);
}

}  // namespace qorvel::envelopes
