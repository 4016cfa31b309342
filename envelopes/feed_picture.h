#pragma once

#include "envelopes/feed_method.h"

#include <QImage>

namespace qorvel::envelopes {

// The picture of a feed method: a page with the envelope on it, against the left or
// right guide (2 pixels in) or centred, 2 pixels from the top; its front when face up,
// its back when face down; upright for portrait, turned for landscape and turned the
// other way with clockwise rotation.
QImage feedPicture(const FeedMethod& feed, QSize size = QSize(90, 116));

// Where the envelope lies in that picture.
QRect feedPictureEnvelope(const FeedMethod& feed, QSize size = QSize(90, 116));

}  // namespace qorvel::envelopes
