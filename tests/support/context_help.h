#pragma once

#include "whats_this.h"

#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

namespace qorvel {
class THelpWindow;
}

// Context help as the user meets it, for window tests.


// The topic the help window showed while `open` ran (0: none opened); `drive` acts on
// the help window before it is closed.
int topicOpenedBy(const std::function<void()>& open, qorvel::THelpWindow** seen = nullptr,
                  const std::function<void(qorvel::THelpWindow*)>& drive = {});

// The window's button captioned "Help".
QPushButton* helpButtonOf(QWidget* window);
