#include "context_help.h"

#include "modal_closer.h"
#include "ui/help_window.h"

#include <QDialog>
#include <QPushButton>

using namespace qorvel;

int topicOpenedBy(const std::function<void()>& open, THelpWindow** seen,
                  const std::function<void(THelpWindow*)>& drive) {
    int topic = 0;
    ModalCloser closer([&](QDialog* d) {
        if (auto* h = qobject_cast<THelpWindow*>(d)) {
            if (drive)
                drive(h);
            topic = h->topic();
            if (seen)
                *seen = h;
        }
        d->reject();
    });
    open();
    return topic;
}

QPushButton* helpButtonOf(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Help"))
            return b;
    return nullptr;
}

