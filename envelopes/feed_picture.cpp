#include "envelopes/feed_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace qorvel::envelopes {

namespace {

constexpr int kLong = 64, kShort = 30;  // the envelope, pixels

// The envelope as read (long side across): the front with stamp and address lines, or
// the back with its flap.
void drawEnvelope(QPainter& p, bool front) {
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(0, 0, kLong - 1, kShort - 1);
    if (front) {
        p.fillRect(kLong - 10, 3, 7, 8, QColor(200, 40, 40));
        for (int i = 0; i < 3; ++i)
            p.drawLine(24, 13 + 4 * i, 46, 13 + 4 * i);
        p.drawLine(4, 4, 16, 4);
        p.drawLine(4, 7, 14, 7);
    } else {
        QPainterPath flap;
        flap.moveTo(0, 0);
        flap.lineTo(kLong / 2.0, kShort * 0.6);
        flap.lineTo(kLong - 1, 0);
        p.setBrush(QColor(235, 225, 190));
        p.drawPath(flap);
    }
}

int turn(const FeedMethod& feed) {
    if (feed.orientation == FeedMethod::Portrait)
        return 90;
    return feed.clockwise ? 180 : 0;
}

}  // namespace

QRect feedPictureEnvelope(const FeedMethod& feed, QSize size) {
    const bool upright = turn(feed) % 180 != 0;
    const QSize env = upright ? QSize(kShort, kLong) : QSize(kLong, kShort);
    int x = (size.width() - env.width()) / 2;
    if (feed.position == FeedMethod::LeftGuide)
        x = 2;
    else if (feed.position == FeedMethod::RightGuide)
        x = size.width() - env.width() - 2;
    return QRect(QPoint(x, 2), env);
}

QImage feedPicture(const FeedMethod& feed, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    const QRect at = feedPictureEnvelope(feed, size);
    p.translate(at.center() + QPointF(0.5, 0.5));
    p.rotate(turn(feed));
    p.translate(-kLong / 2.0, -kShort / 2.0);
    drawEnvelope(p, feed.facing == FeedMethod::FaceUp);
    return image;
}

}  // namespace qorvel::envelopes
