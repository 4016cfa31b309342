#pragma once

#include "engine/status.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;
class QRectF;

namespace qorvel::layout {

// A Windows metafile (WMF), kept as the bytes it came in and played onto a QPainter.
//
//   placeable header (optional, 22 bytes): u32 key 0x9AC6CDD7, u16 handle,
//       i16 left, top, right, bottom (the picture's frame in metafile units),
//       u16 units per inch, u32 reserved, u16 checksum
//   header (18 bytes): u16 type (1 memory, 2 disk), u16 header words (9),
//       u16 version, u32 size in words, u16 object count, u32 largest record, u16 0
//   records: u32 size in words (including these six bytes), u16 function,
//       parameters (16-bit words, in the reverse order of the drawing call's
//       arguments); the record with function 0 ends the file.
//
// The records played are those label art uses: pens, brushes and fonts and their
// selection, window origin and extent, lines, rectangles, rounded rectangles,
// ellipses, arcs, pies, chords, polygons, polylines, text and device-independent
// bitmaps, saved and restored states and clip rectangles. Others are skipped. Every
// count is checked against its record, so a damaged metafile draws what it can.
class WmfPicture {
public:
    // Checks the headers and the chain of records; an error names what is wrong.
    static engine::Result<WmfPicture> parse(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }
    // The frame of the drawing in metafile units (the placeable header's, else the
    // first window origin and extent the records set).
    QRect frame() const { return frame_; }
    // The picture's size in layout pixels (96 to the inch): from the placeable
    // header's units per inch, else one unit per pixel.
    QSize layoutSize() const;
    // Plays the records with the frame stretched over `target` (painter units).
    void play(QPainter& painter, const QRectF& target) const;

private:
    struct Record {
        uint16_t function;
        int offset;  // of the parameters in bytes_
        int words;   // parameter words
    };
    QByteArray bytes_;
    std::vector<Record> records_;
    QRect frame_;
    int unitsPerInch_ = 0;  // 0 without a placeable header
    int objectCount_ = 0;
    friend class WmfPlayer;
};

}  // namespace qorvel::layout
