#include "reports/report_buttons.h"

#include <QPushButton>

namespace qorvel::reports {

QPushButton* designerButton(QWidget* parent, const char* name, const QString& text, const QString& whatsThis) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setWhatsThis(whatsThis);
    b->setAutoDefault(false);
    return b;
}

}  // namespace qorvel::reports
