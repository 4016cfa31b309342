#pragma once

#include "envelopes/feed_method.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace qorvel::envelopes {

// "Paper Feed Method": how envelopes go into the printer (guide position,
// orientation, facing and, in landscape, clockwise rotation), with a picture that
// follows every change.
class TEnvelopeFeed : public QDialog {
    Q_OBJECT
public:
    explicit TEnvelopeFeed(const FeedMethod& feed, QWidget* parent = nullptr);

    // The values as chosen (read after Ok).
    FeedMethod feed() const;
    QButtonGroup* positionGroup() const { return position_; }
    QButtonGroup* orientationGroup() const { return orientation_; }
    QButtonGroup* facingGroup() const { return facing_; }
    QCheckBox* clockwiseBox() const { return clockwise_; }
    QLabel* picture() const { return picture_; }

    static constexpr int kHelpTopic = 4021;

private:
    void changed();

    QButtonGroup *position_, *orientation_, *facing_;
    QCheckBox* clockwise_;
    QLabel* picture_;
};

}  // namespace qorvel::envelopes
