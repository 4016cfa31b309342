#include "layout/element_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace qorvel::layout {

using engine::Status;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

uint32_t u32At(const QByteArray& b, qsizetype at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + i]);
    return v;
}

bool looksLikeMetafile(const QByteArray& b) {
    if (b.size() >= 4 && u32At(b, 0) == kPlaceableKey)
        return true;
    // The plain header: type 1 or 2, nine header words.
    return b.size() >= 18 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0;
}

QImage decode(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

const char* const kClassNames[] = {"", "TBitmap", "TMetafile", "TIcon"};

}  // namespace

engine::Result<ElementPicture> ElementPicture::fromFileBytes(const QByteArray& bytes) {
    ElementPicture p;
    p.bytes_ = bytes;
    if (bytes.startsWith("BM")) {
        p.kind_ = Kind::Bitmap;
        p.image_ = decode(bytes, "BMP");
    } else if (bytes.size() >= 6 && bytes.startsWith(QByteArray("\0\0\1\0", 4))) {
        p.kind_ = Kind::Icon;
        p.image_ = decode(bytes, "ICO");
    } else if (looksLikeMetafile(bytes)) {
        engine::Result<WmfPicture> wmf = WmfPicture::parse(bytes);
        if (!wmf)
            return Status::Error("The metafile cannot be read: " + wmf.message() + ".");
        p.kind_ = Kind::Metafile;
        p.wmf_ = std::make_shared<const WmfPicture>(std::move(*wmf));
        return p;
    } else {
        return Status::Error("The file is not a bitmap (BMP), a metafile (WMF) or an icon (ICO).");
    }
    if (p.image_.isNull())
        return Status::Error(p.kind_ == Kind::Bitmap ? "The bitmap cannot be read." : "The icon cannot be read.");
    return p;
}

engine::Result<ElementPicture> ElementPicture::fromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Error("Cannot open " + path.toStdString() + ": " + f.errorString().toStdString());
    return fromFileBytes(f.readAll());
}

engine::Result<ElementPicture> ElementPicture::fromStreamData(const QByteArray& data) {
    if (data.isEmpty())
        return Status::Error("no picture data");
    const int nameLength = uint8_t(data[0]);
    if (data.size() < 1 + nameLength)
        return Status::Error("the picture data is cut short");
    const QByteArray className = data.mid(1, nameLength);
    QByteArray rest = data.mid(1 + nameLength);
    Kind kind = Kind::None;
    for (int k = 1; k <= 3; ++k)
        if (className == kClassNames[k])
            kind = Kind(k);
    if (kind == Kind::None)
        return Status::Error("pictures of the kind " + className.toStdString() + " are not supported");
    if (kind != Kind::Icon) {
        if (rest.size() < 4 || u32At(rest, 0) > uint32_t(rest.size() - 4))
            return Status::Error("the picture data is cut short");
        rest = rest.mid(4, qsizetype(u32At(rest, 0)));
    }
    engine::Result<ElementPicture> p = fromFileBytes(rest);
    if (p && p->kind_ != kind)
        return Status::Error("the picture data does not hold the kind of picture it names");
    return p;
}

QByteArray ElementPicture::streamData() const {
    if (kind_ == Kind::None)
        return {};
    const QByteArray name = kClassNames[int(kind_)];
    QByteArray out;
    out.append(char(name.size()));
    out.append(name);
    if (kind_ != Kind::Icon)
        for (int i = 0; i < 4; ++i)
            out.append(char(uint32_t(bytes_.size()) >> (8 * i)));
    out.append(bytes_);
    return out;
}

QSize ElementPicture::size() const {
    switch (kind_) {
    case Kind::None: return {};
    case Kind::Metafile: return wmf_->layoutSize();
    default: return image_.size();
    }
}

void ElementPicture::draw(QPainter& painter, const QRectF& target) const {
    if (kind_ == Kind::Metafile) {
        wmf_->play(painter, target);
    } else if (!image_.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, image_);
        painter.restore();
    }
}

QImage ElementPicture::toImage(QSize pixels) const {
    if (kind_ != Kind::Metafile)
        return image_;
    if (pixels.isEmpty())
        pixels = size();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    wmf_->play(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

}  // namespace qorvel::layout
