#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace qorvel {
class ProfileFile;
}

namespace qorvel::envelopes {

// How the user feeds envelopes into the printer (settings section "Envelope Feed").
struct FeedMethod {
    enum Orientation { Portrait = 0, Landscape = 1 };  // short edge first, upright / long edge first
    enum Facing { FaceUp = 0, FaceDown = 1 };
    enum Position { LeftGuide = 0, RightGuide = 1, Centred = 2 };

    Orientation orientation = Landscape;
    Facing facing = FaceDown;
    Position position = Centred;
    bool clockwise = false;  // landscape only: the printer turns the page clockwise

    bool operator==(const FeedMethod&) const = default;

    // The text beside the feed picture: "Position: Center\r\nOrientation : Landscape\r\n…".
    QString description() const;
};

// Reads the section; a missing or unknown value takes its default.
FeedMethod loadFeedMethod(const ProfileFile& settings);
bool saveFeedMethod(ProfileFile& settings, const FeedMethod& feed);

// Where the layout's top-left corner goes on the printer's page, in inches. A page of
// the envelope's own size (to a tenth of an inch) takes it at (0, 0); on a larger page
// the feed method says where the envelope lies. Never negative.
QPointF envelopeOffset(QSizeF page, QSizeF envelope, const FeedMethod& feed);

// The printer's page and the envelope differ by more than an inch in width or height
// (compared in hundredths of an inch): the confirmation dialog warns.
bool pageMismatch(QSizeF page, QSizeF envelope);

}  // namespace qorvel::envelopes
