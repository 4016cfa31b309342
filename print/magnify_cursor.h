#pragma once

#include <QCursor>

namespace qorvel::print {

// The magnifying glass the previews show over a page (click: zoom in, other buttons:
// zoom out); its hot spot is the lens's centre.
QCursor magnifyCursor();

}  // namespace qorvel::print
