#include "envelopes/feed_method.h"

#include "data/profile_file.h"

#include <algorithm>
#include <cmath>

namespace qorvel::envelopes {

namespace {

const QString kSection = QStringLiteral("Envelope Feed");

// Truncated, with room for the binary fraction of a decimal size (4.4 is 4.3999…).
int truncated(double inches, int perInch) { return int(inches * perInch + 1e-6); }

int choice(const ProfileFile& f, const char* key, int fallback, int count) {
    const int v = f.readInteger(kSection, QLatin1String(key), fallback);
    return v >= 0 && v < count ? v : fallback;
}

}  // namespace

QString FeedMethod::description() const {
    static const char* const kPositions[] = {"Position: Left\r\n", "Position: Right\r\n", "Position: Center\r\n"};
    QString text = QLatin1String(kPositions[position]);
    text += orientation == Portrait ? QStringLiteral("Orientation : Portrait\r\n") : QStringLiteral("Orientation : Landscape\r\n");
    if (clockwise && orientation == Landscape)
        text += QStringLiteral("Clockwise Rotation\r\n");
    text += facing == FaceDown ? QStringLiteral("Facing Down") : QStringLiteral("Facing Up");
    return text;
}

FeedMethod loadFeedMethod(const ProfileFile& f) {
    FeedMethod m;
    m.orientation = FeedMethod::Orientation(choice(f, "Orientation", m.orientation, 2));
    m.facing = FeedMethod::Facing(choice(f, "Facing", m.facing, 2));
    m.position = FeedMethod::Position(choice(f, "Position", m.position, 3));
    m.clockwise = f.readBool(kSection, QStringLiteral("ClockWiseRotation"), m.clockwise);
    return m;
}

bool saveFeedMethod(ProfileFile& f, const FeedMethod& m) {
    return f.writeStrings(kSection, {{QStringLiteral("Orientation"), QString::number(m.orientation)},
                                     {QStringLiteral("Facing"), QString::number(m.facing)},
                                     {QStringLiteral("Position"), QString::number(m.position)},
                                     {QStringLiteral("ClockWiseRotation"), m.clockwise ? QStringLiteral("1") : QStringLiteral("0")}});
}

QPointF envelopeOffset(QSizeF page, QSizeF envelope, const FeedMethod& feed) {
    if (truncated(page.width(), 10) == truncated(envelope.width(), 10) &&
        truncated(page.height(), 10) == truncated(envelope.height(), 10))
        return {0, 0};
    const double spareWidth = page.width() - envelope.width(), spareHeight = page.height() - envelope.height();
    // Along the guide: left, right or centred; face down the envelope lies mirrored.
    auto alongGuide = [&feed](double spare) {
        switch (feed.position) {
        case FeedMethod::LeftGuide: return feed.facing == FeedMethod::FaceUp ? 0.0 : spare;
        case FeedMethod::RightGuide: return feed.facing == FeedMethod::FaceUp ? spare : 0.0;
        case FeedMethod::Centred: return spare / 2;
        }
        return 0.0;
    };
    double x, y;
    if (feed.orientation == FeedMethod::Portrait) {
        x = alongGuide(spareWidth);
        y = 0;
    } else {
        x = feed.clockwise ? 0 : spareWidth;
        y = alongGuide(spareHeight);
    }
    return {std::max(x, 0.0), std::max(y, 0.0)};
}

bool pageMismatch(QSizeF page, QSizeF envelope) {
    return std::abs(truncated(envelope.width(), 100) - truncated(page.width(), 100)) > 100 ||
           std::abs(truncated(envelope.height(), 100) - truncated(page.height(), 100)) > 100;
}

}  // namespace qorvel::envelopes
