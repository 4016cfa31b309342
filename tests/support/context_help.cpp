#include "context_help.h"

#include "modal_closer.h"
#include "ui/help_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace qorvel;

// Parts that Qt builds inside a control (a tab bar's scroll buttons, a text box's viewport, the
// menu bar's overflow button, a spin box's text box) pass the question on to it, so only controls count.
QStringList withoutWhatsThis(QWidget* window) {
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QTabWidget*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractScrollArea*>(p) ||
                    qobject_cast<QComboBox*>(p) || qobject_cast<QMenuBar*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (control && !inner && w->whatsThis().isEmpty()) {
            const auto* b = qobject_cast<QAbstractButton*>(w);
            missing << w->metaObject()->className() + QStringLiteral(" ") +
                           (w->objectName().isEmpty() && b ? b->text() : w->objectName());
        }
    }
    return missing;
}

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

