#pragma once

#include <QCursor>

namespace qorvel::layout {

// The hand over a selection ("HANDGRAB") and over elements and the rubber band
// ("HANDPOINT").
QCursor handGrabCursor();
QCursor handPointCursor();

}  // namespace qorvel::layout
