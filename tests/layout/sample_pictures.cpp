#include "sample_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

void putU16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void putU32(QByteArray& b, uint32_t v) {
    putU16(b, int(v & 0xFFFF));
    putU16(b, int(v >> 16));
}

QByteArray saved(const QImage& image, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

QImage pattern(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), QColor(200, 30, 30));
    p.fillRect(QRect(size.width() / 2, size.height() / 2, size.width() / 2, size.height() / 2), QColor(30, 90, 200));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return img;
}

}  // namespace

void WmfBuilder::record(uint16_t function, std::initializer_list<int> words) {
    QByteArray params;
    for (int w : words)
        putU16(params, w);
    record(function, params);
}

void WmfBuilder::record(uint16_t function, const QByteArray& raw) {
    QByteArray params = raw;
    if (params.size() % 2)
        params.append('\0');
    const int words = 3 + int(params.size() / 2);
    putU32(records_, uint32_t(words));
    putU16(records_, function);
    records_.append(params);
    largest_ = std::max(largest_, words);
}

QByteArray WmfBuilder::bytes() const {
    QByteArray out;
    putU32(out, 0x9AC6CDD7);
    putU16(out, 0);
    putU16(out, frame_.left());
    putU16(out, frame_.top());
    putU16(out, frame_.right() + 1);
    putU16(out, frame_.bottom() + 1);
    putU16(out, unitsPerInch_);
    putU32(out, 0);
    int checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= uint8_t(out[2 * i]) | uint8_t(out[2 * i + 1]) << 8;
    putU16(out, checksum);
    const uint32_t words = uint32_t(9 + records_.size() / 2 + 3);
    putU16(out, 1);
    putU16(out, 9);
    putU16(out, 0x0300);
    putU32(out, words);
    putU16(out, objects);
    putU32(out, uint32_t(std::max(largest_, 3)));
    putU16(out, 0);
    out.append(records_);
    putU32(out, 3);
    putU16(out, 0);
    return out;
}

QByteArray sampleBmp() { return saved(pattern(QSize(48, 32)), "BMP"); }

QByteArray sampleIco() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 140, 60));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRect(3, 3, 26, 26));
    p.fillRect(QRect(13, 8, 6, 16), Qt::white);
    return saved(icon, "ICO");
}

QByteArray sampleWmf() {
    WmfBuilder w(QRect(0, 0, 1440, 1440), 1440);
    auto color = [](int r, int g, int b) { return std::pair<int, int>(r | g << 8, b); };
    w.record(0x020B, {0, 0});           // SetWindowOrg (y, x)
    w.record(0x020C, {1440, 1440});     // SetWindowExt (y, x)
    w.record(0x0102, {1});              // SetBkMode transparent
    const auto yellow = color(255, 220, 0), navy = color(0, 0, 128), red = color(220, 0, 0),
               green = color(0, 150, 0), white = color(255, 255, 255);
    w.record(0x02FC, {0, yellow.first, yellow.second, 0});  // brush 0: solid yellow
    w.record(0x02FA, {0, 40, 0, navy.first, navy.second});  // pen 1: navy, 40 units
    w.record(0x012D, {0});
    w.record(0x012D, {1});
    w.record(0x0418, {1340, 1340, 100, 100});  // Ellipse (bottom, right, top, left)
    w.record(0x02FC, {0, red.first, red.second, 0});  // brush 2: red
    w.record(0x012D, {2});
    w.record(0x0324, {3, 720, 560, 1040, 1060, 400, 1060});  // Polygon: a triangle
    w.record(0x02FA, {0, 30, 0, green.first, green.second});  // pen 3: green
    w.record(0x012D, {3});
    w.record(0x0325, {4, 260, 1200, 520, 1100, 780, 1200, 1040, 1100});  // Polyline
    w.record(0x02FC, {0, white.first, white.second, 0});  // brush 4: white
    w.record(0x012D, {4});
    w.record(0x012D, {1});
    w.record(0x041B, {1320, 1320, 1200, 1100});  // Rectangle (bottom, right, top, left)
    QByteArray font;
    for (int v : {-260, 0, 0, 0, 700})
        putU16(font, v);
    font.append(QByteArray("\0\0\0\0\0\0\0\0", 8));
    font.append("Arial");
    font.append(QByteArray(32 - 5, '\0'));
    w.record(0x02FB, font);  // font 5
    w.record(0x012D, {5});
    w.record(0x0209, {0x0080, 0});  // SetTextColor: dark red (COLORREF 0x000080)
    w.record(0x012E, {0});          // SetTextAlign: top left
    QByteArray text;
    putU16(text, 3);
    text.append("WMF\0", 4);
    putU16(text, 250);   // y
    putU16(text, 470);   // x
    w.record(0x0521, text);  // TextOut
    // StretchDIB: a 2 by 2 24-bit bitmap into the top-left corner.
    QByteArray dib;
    for (uint32_t v : {40u, 2u, 2u})
        putU32(dib, v);
    putU16(dib, 1);
    putU16(dib, 24);
    for (int i = 0; i < 6; ++i)
        putU32(dib, 0);
    const char pixels[] = {0, 0, (char)255, (char)255, 0, 0, 0, 0,  0, (char)255, 0, 0, 0, 0, 0, 0};
    dib.append(pixels, 16);
    QByteArray stretch;
    putU32(stretch, 0x00CC0020);  // SRCCOPY
    for (int v : {0, 2, 2, 0, 0, 200, 200, 40, 40})  // usage, srcH, srcW, ySrc, xSrc, destH, destW, yDst, xDst
        putU16(stretch, v);
    stretch.append(dib);
    w.record(0x0F43, stretch);
    w.objects = 6;
    return w.bytes();
}
