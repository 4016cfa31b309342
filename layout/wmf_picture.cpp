#include "layout/wmf_picture.h"

#include "engine/codepage.h"
#include "print/units.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <memory>
#include <variant>

namespace qorvel::layout {

using engine::Status;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;
constexpr int kMaxSavedStates = 64;
constexpr int kMaxObjects = 65535;

// Record functions.
enum : uint16_t {
    kEof = 0x0000,
    kSaveDC = 0x001E,
    kRealizePalette = 0x0035,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kRestoreDC = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kOffsetWindowOrg = 0x020F,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kExtTextOut = 0x0A32,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
    kCreatePalette = 0x00F7,
    kCreateRegion = 0x06FF,
};

uint16_t u16At(const QByteArray& b, int at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t u32At(const QByteArray& b, int at) { return uint32_t(u16At(b, at)) | uint32_t(u16At(b, at + 2)) << 16; }

// A record's parameters, read with every index checked.
class Params {
public:
    Params(const QByteArray& b, int offset, int words) : b_(b), offset_(offset), words_(words) {}
    int words() const { return words_; }
    bool has(int n) const { return n >= 0 && n <= words_; }
    int16_t i16(int word) const { return word < words_ ? int16_t(u16At(b_, offset_ + 2 * word)) : 0; }
    uint16_t u16(int word) const { return word < words_ ? u16At(b_, offset_ + 2 * word) : 0; }
    uint32_t u32(int word) const { return uint32_t(u16(word)) | uint32_t(u16(word + 1)) << 16; }
    QPointF point(int word) const { return QPointF(i16(word), i16(word + 1)); }  // x, y
    // Bytes from a word on, up to the record's end.
    QByteArray bytes(int word, int count) const {
        if (word < 0 || count < 0 || word > words_ || count > 2 * (words_ - word))
            return {};
        return b_.mid(offset_ + 2 * word, count);
    }
    QByteArray rest(int word) const { return word <= words_ ? b_.mid(offset_ + 2 * word, 2 * (words_ - word)) : QByteArray(); }

private:
    const QByteArray& b_;
    int offset_, words_;
};

QColor colorRef(uint32_t ref) { return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)); }

// A packed device-independent bitmap as a picture, through Qt's BMP reader (which
// checks its sizes): the file header it lacks is put in front.
QImage dibImage(const QByteArray& dib) {
    if (dib.size() < 12)
        return {};
    const uint32_t headerSize = u32At(dib, 0);
    uint32_t paletteBytes = 0;
    if (headerSize == 12) {
        const int bits = u16At(dib, 10);
        paletteBytes = bits <= 8 ? (1u << bits) * 3 : 0;
    } else if (headerSize >= 40 && dib.size() >= 40) {
        const int bits = u16At(dib, 14);
        const uint32_t compression = u32At(dib, 16);
        uint32_t used = u32At(dib, 32);
        if (used == 0 && bits <= 8)
            used = 1u << bits;
        if (used > 256)
            return {};
        paletteBytes = used * 4;
        if (headerSize == 40 && (compression == 3 || compression == 6))
            paletteBytes += compression == 3 ? 12 : 16;
    } else {
        return {};
    }
    const uint64_t offset = 14 + uint64_t(headerSize) + paletteBytes;
    if (offset > uint64_t(dib.size()) + 14)
        return {};
    QByteArray file("BM");
    const uint32_t size = uint32_t(dib.size() + 14);
    for (uint32_t v : {size, 0u, uint32_t(offset)})
        for (int i = 0; i < 4; ++i)
            file.append(char(v >> (8 * i)));
    file.append(dib);
    QImage image;
    image.loadFromData(file, "BMP");
    return image;
}

struct PenObject {
    int style = 0;  // PS_SOLID .. PS_NULL, PS_INSIDEFRAME
    int width = 0;
    QColor color = Qt::black;
};
struct BrushObject {
    int style = 0;  // BS_SOLID, BS_NULL, BS_HATCHED, pattern
    int hatch = 0;
    QColor color = Qt::white;
    QImage pattern;
};
struct FontObject {
    int height = 0, escapement = 0, weight = 400;
    bool italic = false, underline = false, strikeOut = false, symbol = false;
    QString face;
};
using GdiObject = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

// What a device context holds while a metafile plays.
struct DcState {
    PenObject pen;
    BrushObject brush;
    FontObject font;
    QColor textColor = Qt::black, bkColor = Qt::white;
    bool opaqueBackground = true;
    int textAlign = 0;
    bool winding = false;
    bool nop = false;  // R2_NOP: nothing is drawn
    QPointF position;
    QPointF windowOrg;
    QSizeF windowExt;
    QPainterPath clip;  // in device units; empty: no clip
    bool clipped = false;
};

}  // namespace

// --- Parsing ---------------------------------------------------------------------------

engine::Result<WmfPicture> WmfPicture::parse(const QByteArray& bytes) {
    WmfPicture w;
    w.bytes_ = bytes;
    int at = 0;
    if (bytes.size() >= 4 && u32At(bytes, 0) == kPlaceableKey) {
        if (bytes.size() < kPlaceableSize)
            return Status::Error("the metafile's header is cut short");
        const int16_t left = int16_t(u16At(bytes, 6)), top = int16_t(u16At(bytes, 8));
        const int16_t right = int16_t(u16At(bytes, 10)), bottom = int16_t(u16At(bytes, 12));
        w.frame_ = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                         QSize(std::abs(right - left), std::abs(bottom - top)));
        w.unitsPerInch_ = u16At(bytes, 14);
        if (w.unitsPerInch_ == 0)
            return Status::Error("the metafile gives no units per inch");
        at = kPlaceableSize;
    }
    if (bytes.size() - at < kHeaderSize)
        return Status::Error("the file is not a metafile");
    const uint16_t type = u16At(bytes, at), headerWords = u16At(bytes, at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return Status::Error("the file is not a metafile");
    w.objectCount_ = std::min<int>(u16At(bytes, at + 10), kMaxObjects);
    at += kHeaderSize;
    bool ended = false;
    while (bytes.size() - at >= 6) {
        const uint32_t words = u32At(bytes, at);
        const uint16_t function = u16At(bytes, at + 4);
        if (words < 3 || uint64_t(words) * 2 > uint64_t(bytes.size() - at))
            return Status::Error("a record of the metafile runs past its end");
        if (function == kEof) {
            ended = true;
            break;
        }
        w.records_.push_back(Record{function, at + 6, int(words) - 3});
        at += int(words) * 2;
    }
    if (!ended && w.records_.empty())
        return Status::Error("the metafile holds no drawing");
    if (w.frame_.isEmpty()) {
        // No placeable header: the first window the records set is the frame.
        QPoint org;
        for (const Record& r : w.records_) {
            const Params p(w.bytes_, r.offset, r.words);
            if (r.function == kSetWindowOrg && p.has(2))
                org = QPoint(p.i16(1), p.i16(0));
            if (r.function == kSetWindowExt && p.has(2)) {
                w.frame_ = QRect(org, QSize(std::abs(p.i16(1)), std::abs(p.i16(0))));
                break;
            }
        }
    }
    if (w.frame_.isEmpty())
        return Status::Error("the metafile does not say how large it is");
    return w;
}

QSize WmfPicture::layoutSize() const {
    if (unitsPerInch_ <= 0)
        return frame_.size();
    const double scale = units::kLayoutPixelsPerInch / unitsPerInch_;
    return QSize(std::max(1, int(std::lround(frame_.width() * scale))),
                 std::max(1, int(std::lround(frame_.height() * scale))));
}

// --- Playing ---------------------------------------------------------------------------

class WmfPlayer {
public:
    WmfPlayer(const WmfPicture& w, QPainter& p, const QRectF& target)
        : w_(w), p_(p), target_(target), base_(p.transform()) {
        dc_.windowOrg = w.frame_.topLeft();
        dc_.windowExt = w.frame_.size();
        objects_.reserve(size_t(std::min(w.objectCount_, 256)));
    }

    void play() {
        p_.save();
        for (const WmfPicture::Record& r : w_.records_)
            record(r.function, Params(w_.bytes_, r.offset, r.words));
        p_.restore();
    }

private:
    // Logical units to painter units.
    QTransform mapping() const {
        if (dc_.windowExt.width() == 0 || dc_.windowExt.height() == 0)
            return QTransform();
        const double sx = target_.width() / dc_.windowExt.width(), sy = target_.height() / dc_.windowExt.height();
        return QTransform(sx, 0, 0, sy, target_.left() - dc_.windowOrg.x() * sx, target_.top() - dc_.windowOrg.y() * sy);
    }
    bool drawable() const { return !dc_.nop && dc_.windowExt.width() != 0 && dc_.windowExt.height() != 0; }

    QPen pen() const {
        const PenObject& o = dc_.pen;
        if (o.style == 5)
            return Qt::NoPen;
        QPen pen(o.color);
        pen.setWidthF(o.width);
        pen.setCosmetic(o.width <= 0);
        if (o.width <= 0)
            pen.setWidth(1);
        static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
        pen.setStyle(o.style >= 0 && o.style < 5 ? kStyles[o.style] : Qt::SolidLine);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    QBrush brush() const {
        const BrushObject& o = dc_.brush;
        switch (o.style) {
        case 0: return QBrush(o.color);
        case 2: {
            static const Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(o.color, o.hatch >= 0 && o.hatch < 6 ? kHatches[o.hatch] : Qt::SolidPattern);
        }
        case 3:
        case 5: return o.pattern.isNull() ? QBrush(Qt::gray) : QBrush(o.pattern);
        default: return Qt::NoBrush;
        }
    }
    // Prepares the painter for a shape in logical units.
    void prepare(bool filled) {
        p_.setTransform(mapping() * base_);
        p_.setClipping(false);
        if (dc_.clipped) {
            p_.setTransform(base_);
            p_.setClipPath(dc_.clip);
            p_.setTransform(mapping() * base_);
        }
        p_.setPen(pen());
        p_.setBrush(filled ? brush() : QBrush(Qt::NoBrush));
    }
    QRectF rectAt(const Params& p, int word) const {
        // bottom, right, top, left
        return QRectF(QPointF(p.i16(word + 3), p.i16(word + 2)), QPointF(p.i16(word + 1), p.i16(word))).normalized();
    }
    QPolygonF points(const Params& p, int word, int count) const {
        QPolygonF poly;
        if (count < 0 || !p.has(word + 2 * count))
            return poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i)
            poly << p.point(word + 2 * i);
        return poly;
    }

    int newObject(GdiObject o) {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (std::holds_alternative<std::monostate>(objects_[i]) && used_[i] == false) {
                objects_[i] = std::move(o);
                used_[i] = true;
                return int(i);
            }
        if (int(objects_.size()) >= std::max(w_.objectCount_, 1))
            return -1;
        objects_.push_back(std::move(o));
        used_.push_back(true);
        return int(objects_.size() - 1);
    }

    void text(QPointF at, const QByteArray& stored, const std::vector<int>& dx) {
        if (!drawable() || stored.isEmpty())
            return;
        const FontObject& f = dc_.font;
        const QTransform m = mapping();
        const QPointF device = m.map(at);
        const double scaleY = std::abs(m.m22());
        QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
        const double logical = std::abs(f.height) == 0 ? 12 : std::abs(f.height) * (f.height > 0 ? 0.87 : 1.0);
        font.setPixelSize(std::clamp(int(std::lround(logical * scaleY)), 1, 4000));
        font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeOut);
        const QString s = f.symbol ? QString::fromLatin1(stored) : QString::fromStdString(engine::cp1252::toUtf8(stored.toStdString()));
        p_.setTransform(base_);
        p_.setClipping(dc_.clipped);
        if (dc_.clipped)
            p_.setClipPath(dc_.clip);
        p_.setFont(font);
        const QFontMetricsF fm(font);
        double width = fm.horizontalAdvance(s);
        if (!dx.empty()) {
            width = 0;
            for (int d : dx)
                width += d * std::abs(m.m11());
        }
        p_.translate(device);
        p_.rotate(-f.escapement / 10.0);
        double x = 0, y = 0;
        const int horizontal = dc_.textAlign & 6, vertical = dc_.textAlign & 24;
        if (horizontal == 6)
            x = -width / 2;
        else if (horizontal == 2)
            x = -width;
        if (vertical == 0)
            y = fm.ascent();
        else if (vertical == 8)
            y = -fm.descent();
        if (dc_.opaqueBackground)
            p_.fillRect(QRectF(x, y - fm.ascent(), width, fm.height()), dc_.bkColor);
        p_.setPen(dc_.textColor);
        if (dx.empty() || int(dx.size()) < s.size()) {
            p_.drawText(QPointF(x, y), s);
        } else {
            for (qsizetype i = 0; i < s.size(); ++i) {
                p_.drawText(QPointF(x, y), QString(s[i]));
                x += dx[size_t(i)] * std::abs(m.m11());
            }
        }
        if (dc_.textAlign & 1)
            dc_.position = at + QPointF(width / std::max(1e-9, std::abs(m.m11())), 0);
    }

    void image(const QRectF& dest, const QRectF& source, const QByteArray& dib) {
        if (!drawable())
            return;
        const QImage img = dibImage(dib);
        if (img.isNull())
            return;
        prepare(false);
        const QRectF src = source.isEmpty() ? QRectF(img.rect()) : source;
        // A bottom-up DIB's source rows count from the bottom.
        QRectF s = src;
        s.moveTop(img.height() - src.top() - src.height());
        if (s.top() < 0 || s.bottom() > img.height())
            s = src;
        p_.drawImage(dest.normalized(), img, s.intersected(img.rect()));
    }

    void record(uint16_t function, const Params& p) {
        switch (function) {
        case kSaveDC:
            if (saved_.size() < kMaxSavedStates)
                saved_.push_back(dc_);
            break;
        case kRestoreDC: {
            int n = p.i16(0);
            if (n < 0 && -n <= int(saved_.size())) {
                saved_.resize(saved_.size() - size_t(-n - 1));
                dc_ = saved_.back();
                saved_.pop_back();
            }
            break;
        }
        case kSetBkMode: dc_.opaqueBackground = p.u16(0) == 2; break;
        case kSetRop2: dc_.nop = p.u16(0) == 11; break;
        case kSetPolyFillMode: dc_.winding = p.u16(0) == 2; break;
        case kSetTextAlign: dc_.textAlign = p.u16(0); break;
        case kSetBkColor: dc_.bkColor = colorRef(p.u32(0)); break;
        case kSetTextColor: dc_.textColor = colorRef(p.u32(0)); break;
        case kSetWindowOrg: dc_.windowOrg = QPointF(p.i16(1), p.i16(0)); break;
        case kSetWindowExt: dc_.windowExt = QSizeF(p.i16(1), p.i16(0)); break;
        case kOffsetWindowOrg: dc_.windowOrg += QPointF(p.i16(1), p.i16(0)); break;
        case kScaleWindowExt: {
            // yDenom, yNum, xDenom, xNum
            if (p.i16(0) != 0 && p.i16(2) != 0)
                dc_.windowExt = QSizeF(dc_.windowExt.width() * p.i16(3) / p.i16(2),
                                       dc_.windowExt.height() * p.i16(1) / p.i16(0));
            break;
        }
        case kIntersectClipRect:
        case kExcludeClipRect: {
            QPainterPath r;
            r.addRect(mapping().mapRect(rectAt(p, 0)));
            const QTransform toDevice = base_;
            r = toDevice.map(r);
            if (function == kIntersectClipRect)
                dc_.clip = dc_.clipped ? dc_.clip.intersected(r) : r;
            else {
                QPainterPath all;
                all.addRect(base_.mapRect(target_).adjusted(-1e4, -1e4, 1e4, 1e4));
                dc_.clip = (dc_.clipped ? dc_.clip : all).subtracted(r);
            }
            dc_.clipped = true;
            break;
        }
        case kCreatePenIndirect: {
            PenObject o;
            o.style = p.u16(0) & 0x0F;
            o.width = p.i16(1);
            o.color = colorRef(p.u32(3));
            newObject(o);
            break;
        }
        case kCreateBrushIndirect: {
            BrushObject o;
            o.style = p.u16(0);
            o.color = colorRef(p.u32(1));
            o.hatch = p.u16(3);
            newObject(o);
            break;
        }
        case kDibCreatePatternBrush: {
            BrushObject o;
            o.style = 5;
            o.pattern = dibImage(p.rest(2));
            newObject(o);
            break;
        }
        case kCreateFontIndirect: {
            FontObject o;
            o.height = p.i16(0);
            o.escapement = p.i16(2);
            o.weight = p.i16(4);
            const QByteArray flags = p.bytes(5, 4);
            if (flags.size() == 4) {
                o.italic = flags[0] != 0;
                o.underline = flags[1] != 0;
                o.strikeOut = flags[2] != 0;
                o.symbol = uint8_t(flags[3]) == 2;
            }
            QByteArray face = p.bytes(9, std::min(32, 2 * (p.words() - 9)));
            face.truncate(face.indexOf('\0') >= 0 ? face.indexOf('\0') : face.size());
            o.face = QString::fromStdString(engine::cp1252::toUtf8(face.toStdString()));
            newObject(o);
            break;
        }
        case kCreatePalette:
        case kCreateRegion: newObject(std::monostate{}); break;
        case kSelectObject: {
            const int i = p.u16(0);
            if (i < int(objects_.size())) {
                if (const auto* pen = std::get_if<PenObject>(&objects_[size_t(i)]))
                    dc_.pen = *pen;
                else if (const auto* b = std::get_if<BrushObject>(&objects_[size_t(i)]))
                    dc_.brush = *b;
                else if (const auto* f = std::get_if<FontObject>(&objects_[size_t(i)]))
                    dc_.font = *f;
            }
            break;
        }
        case kDeleteObject: {
            const int i = p.u16(0);
            if (i < int(objects_.size())) {
                objects_[size_t(i)] = std::monostate{};
                used_[size_t(i)] = false;
            }
            break;
        }
        case kMoveTo: dc_.position = QPointF(p.i16(1), p.i16(0)); break;
        case kLineTo: {
            const QPointF to(p.i16(1), p.i16(0));
            if (drawable()) {
                prepare(false);
                p_.drawLine(dc_.position, to);
            }
            dc_.position = to;
            break;
        }
        case kRectangle:
        case kEllipse:
            if (drawable() && p.has(4)) {
                prepare(true);
                if (function == kRectangle)
                    p_.drawRect(rectAt(p, 0));
                else
                    p_.drawEllipse(rectAt(p, 0));
            }
            break;
        case kRoundRect:
            if (drawable() && p.has(6)) {
                prepare(true);
                p_.drawRoundedRect(rectAt(p, 2), std::abs(p.i16(1)) / 2.0, std::abs(p.i16(0)) / 2.0);
            }
            break;
        case kArc:
        case kPie:
        case kChord:
            if (drawable() && p.has(8)) {
                const QRectF box = rectAt(p, 4);
                if (box.isEmpty())
                    break;
                const QPointF c = box.center();
                auto angle = [&](QPointF at) {
                    return qRadiansToDegrees(std::atan2(-(at.y() - c.y()) / box.height(), (at.x() - c.x()) / box.width()));
                };
                const double start = angle(QPointF(p.i16(3), p.i16(2))), end = angle(QPointF(p.i16(1), p.i16(0)));
                double span = end - start;
                if (span <= 0)
                    span += 360;
                const int a = int(std::lround(start * 16)), s = int(std::lround(span * 16));
                prepare(function != kArc);
                if (function == kArc)
                    p_.drawArc(box, a, s);
                else if (function == kPie)
                    p_.drawPie(box, a, s);
                else
                    p_.drawChord(box, a, s);
            }
            break;
        case kPolygon:
        case kPolyline: {
            const QPolygonF poly = points(p, 1, p.i16(0));
            if (drawable() && poly.size() >= 2) {
                prepare(function == kPolygon);
                if (function == kPolygon)
                    p_.drawPolygon(poly, dc_.winding ? Qt::WindingFill : Qt::OddEvenFill);
                else
                    p_.drawPolyline(poly);
            }
            break;
        }
        case kPolyPolygon: {
            const int n = p.i16(0);
            if (n <= 0 || !p.has(1 + n))
                break;
            QPainterPath path;
            path.setFillRule(dc_.winding ? Qt::WindingFill : Qt::OddEvenFill);
            int word = 1 + n;
            for (int i = 0; i < n; ++i) {
                const int count = p.i16(1 + i);
                const QPolygonF poly = points(p, word, count);
                if (poly.size() != count)
                    return;
                path.addPolygon(poly);
                path.closeSubpath();
                word += 2 * count;
            }
            if (drawable()) {
                prepare(true);
                p_.drawPath(path);
            }
            break;
        }
        case kSetPixel:
            if (drawable() && p.has(4)) {
                prepare(false);
                p_.fillRect(QRectF(QPointF(p.i16(3), p.i16(2)), QSizeF(1, 1)), colorRef(p.u32(0)));
            }
            break;
        case kTextOut: {
            const int count = p.i16(0);
            if (count <= 0)
                break;
            const int textWords = (count + 1) / 2;
            if (!p.has(1 + textWords + 2))
                break;
            text(QPointF(p.i16(2 + textWords), p.i16(1 + textWords)), p.bytes(1, count), {});
            break;
        }
        case kExtTextOut: {
            if (!p.has(4))
                break;
            const QPointF at(p.i16(1), p.i16(0));
            const int count = p.i16(2), options = p.u16(3);
            int word = 4;
            if (options & 0x0006) {  // ETO_OPAQUE, ETO_CLIPPED: a rectangle follows
                if ((options & 0x0002) && dc_.opaqueBackground && drawable() && p.has(8)) {
                    prepare(false);
                    const QRectF r(QPointF(p.i16(4), p.i16(5)), QPointF(p.i16(6), p.i16(7)));
                    p_.fillRect(r.normalized(), dc_.bkColor);
                }
                word += 4;
            }
            if (count <= 0 || !p.has(word + (count + 1) / 2))
                break;
            const QByteArray s = p.bytes(word, count);
            std::vector<int> dx;
            const int dxWord = word + (count + 1) / 2;
            if (p.has(dxWord + count))
                for (int i = 0; i < count; ++i)
                    dx.push_back(p.i16(dxWord + i));
            text(at, s, dx);
            break;
        }
        case kStretchDib:
            // rop (2), usage, srcH, srcW, ySrc, xSrc, destH, destW, yDst, xDst, DIB
            if (p.has(11))
                image(QRectF(p.i16(10), p.i16(9), p.i16(8), p.i16(7)),
                      QRectF(p.i16(6), p.i16(5), p.i16(4), p.i16(3)), p.rest(11));
            break;
        case kDibStretchBlt:
            // rop (2), srcH, srcW, ySrc, xSrc, destH, destW, yDst, xDst, DIB
            if (p.has(10))
                image(QRectF(p.i16(9), p.i16(8), p.i16(7), p.i16(6)), QRectF(p.i16(5), p.i16(4), p.i16(3), p.i16(2)),
                      p.rest(10));
            break;
        case kDibBitBlt:
            // rop (2), ySrc, xSrc, height, width, yDst, xDst, DIB
            if (p.has(8))
                image(QRectF(p.i16(7), p.i16(6), p.i16(5), p.i16(4)), QRectF(p.i16(3), p.i16(2), p.i16(5), p.i16(4)),
                      p.rest(8));
            break;
        default: break;
        }
    }

    const WmfPicture& w_;
    QPainter& p_;
    QRectF target_;
    QTransform base_;
    DcState dc_;
    std::vector<DcState> saved_;
    std::vector<GdiObject> objects_;
    std::vector<bool> used_;
};

void WmfPicture::play(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty())
        return;
    WmfPlayer(*this, painter, target).play();
}

}  // namespace qorvel::layout
