#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace qorvel::reports {

// A push button of the report designer's windows: named (tests find it by name),
// explained, and not pressed by Enter unless the caller makes it the default.
QPushButton* designerButton(QWidget* parent, const char* name, const QString& text, const QString& whatsThis);

}  // namespace qorvel::reports
