#include "whats_this.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

QStringList withoutWhatsThis(QWidget* window) {
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QTabWidget*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractScrollArea*>(p) ||
                    qobject_cast<QComboBox*>(p) || qobject_cast<QMenuBar*>(p) ||
                    qobject_cast<QAbstractSpinBox*>(p);
        if (control && !inner && w->whatsThis().isEmpty()) {
            const auto* b = qobject_cast<QAbstractButton*>(w);
            missing << w->metaObject()->className() + QStringLiteral(" ") +
                           (w->objectName().isEmpty() && b ? b->text() : w->objectName());
        }
    }
    return missing;
}
