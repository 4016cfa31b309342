#pragma once

#include "engine/status.h"
#include "layout/wmf_picture.h"

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <memory>

class QPainter;
class QRectF;

namespace qorvel::layout {

// The picture of a picture element: a bitmap, a metafile or an icon. It keeps the
// file's bytes unchanged, so a layout gives back exactly the picture it was given.
//
// In a layout file (the binary value "Picture.Data"): u8 length and the kind's class
// name ("TBitmap", "TMetafile", "TIcon"), then for a bitmap a u32 byte count and the
// BMP file, for a metafile a u32 byte count and the WMF file, for an icon the ICO
// file itself.
class ElementPicture {
public:
    enum class Kind { None, Bitmap, Metafile, Icon };

    ElementPicture() = default;
    // A BMP, WMF or ICO file, told apart by its content.
    static engine::Result<ElementPicture> fromFileBytes(const QByteArray& bytes);
    static engine::Result<ElementPicture> fromFile(const QString& path);
    // The "Picture.Data" value of a layout file.
    static engine::Result<ElementPicture> fromStreamData(const QByteArray& data);
    QByteArray streamData() const;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::None; }
    const QByteArray& fileBytes() const { return bytes_; }
    // Layout pixels (96 to the inch).
    QSize size() const;
    // Stretched over `target` (painter units).
    void draw(QPainter& painter, const QRectF& target) const;
    // A bitmap or icon as it is; a metafile drawn at `pixels` on transparent ground.
    QImage toImage(QSize pixels = {}) const;

    bool operator==(const ElementPicture& o) const { return kind_ == o.kind_ && bytes_ == o.bytes_; }

private:
    Kind kind_ = Kind::None;
    QByteArray bytes_;
    QImage image_;                             // bitmap, icon
    std::shared_ptr<const WmfPicture> wmf_;   // metafile
};

}  // namespace qorvel::layout

Q_DECLARE_METATYPE(qorvel::layout::ElementPicture)
