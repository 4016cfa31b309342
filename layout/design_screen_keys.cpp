#include "layout/design_screen_keys.h"

#include "layout/base_panel.h"
#include "layout/zoom_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace qorvel::layout {

DesignScreenKeys::DesignScreenKeys(QWidget* window, QScrollArea* designArea, TGBasePanel* surface, QWidget* textBox)
    : QObject(window), window_(window), area_(designArea), surface_(surface), textBox_(textBox) {
    qApp->installEventFilter(this);
}

DesignScreenKeys::~DesignScreenKeys() { qApp->removeEventFilter(this); }

bool DesignScreenKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Only keys meant for this window, and each once (a key goes up the parent chain
    // and passes here again for every widget that ignores it).
    if (!w || w->window() != window_ || (w != QApplication::focusWidget() && w != window_))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return event->type() == QEvent::KeyPress ? keyDown(key) : keyUp(key);
}

bool DesignScreenKeys::keyDown(QKeyEvent* e) {
    if (textBox_->hasFocus())
        return false;
    QScrollBar* bar = area_->verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Home: bar->setValue(bar->minimum()); return true;
    case Qt::Key_End: bar->setValue(bar->maximum()); return true;
    default: break;
    }
    // The keypad's plus and minus zoom when they are let go.
    if (ZoomControl::keypadStep(*e) != 0)
        return true;
    return surface_->SurfaceKeyDown(e->key(), e->modifiers());
}

bool DesignScreenKeys::keyUp(QKeyEvent* e) {
    if (textBox_->hasFocus())
        return false;
    const int step = ZoomControl::keypadStep(*e);
    if (step != 0)
        emit zoomStep(step > 0);
    return step != 0;
}

}  // namespace qorvel::layout
