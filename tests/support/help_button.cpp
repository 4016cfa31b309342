#include "help_button.h"

#include <QPushButton>

QPushButton* helpButtonOf(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Help"))
            return b;
    return nullptr;
}
