#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace qorvel {

// A push button of a window: named (tests find it by name), explained,
// and not pressed by Enter unless it is made the default. `act` runs on each click.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption, const QString& whatsThis,
                           std::function<void()> act = {});

}  // namespace qorvel
