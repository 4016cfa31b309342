#include "ui/command_button.h"

#include <QPushButton>

namespace qorvel {

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption, const QString& whatsThis,
                           std::function<void()> act) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setWhatsThis(whatsThis);
    b->setAutoDefault(false);
    if (act)
        QObject::connect(b, &QPushButton::clicked, parent, std::move(act));
    return b;
}

}  // namespace qorvel
