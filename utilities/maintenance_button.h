#pragma once

#include <QPushButton>

namespace qorvel {

// A button of the maintenance windows: its caption and its "What's this?" text.
// Only the button chosen as the window's default answers Enter.
inline QPushButton* maintenanceButton(QWidget* parent, const char* caption, const char* whatsThis) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setAutoDefault(false);
    b->setWhatsThis(QString::fromLatin1(whatsThis));
    return b;
}

}  // namespace qorvel
