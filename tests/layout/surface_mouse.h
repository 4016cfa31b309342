#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Sends mouse events to whatever lies under the pointer, keeping the widget that
// took a press until the release, as the window system does.
class Mouse {
public:
    explicit Mouse(QWidget* surface) : surface_(surface) {}
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}, int afterMs = 5) {
        target_ = under(at);
        buttons_ |= b;
        send(QEvent::MouseButtonPress, at, b, m, afterMs);
    }
    void move(QPoint at, int afterMs = 20, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseMove, at, Qt::NoButton, m, afterMs, buttons_ ? target_ : under(at));
    }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}, int afterMs = 200) {
        buttons_ &= ~b;
        send(QEvent::MouseButtonRelease, at, b, m, afterMs);
        target_ = nullptr;
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        press(at, b, m);
        release(at, b, m, 30);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
        press(from, Qt::LeftButton, m);
        move((from + to) / 2, 20, m);
        move(to, 20, m);
        release(to, Qt::LeftButton, m, 200);
    }

private:
    QWidget* under(QPoint at) const {
        QWidget* w = surface_->childAt(at);
        return w ? w : surface_;
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m, int afterMs,
              QWidget* to = nullptr) {
        QWidget* w = to ? to : target_;
        if (!w)
            w = under(at);
        time_ += afterMs;
        const QPoint local = w->mapFrom(surface_, at);
        QMouseEvent e(type, local, w->mapToGlobal(local), b, buttons_, m);
        e.setTimestamp(quint64(time_));
        QApplication::sendEvent(w, &e);
    }

    QWidget* surface_;
    QWidget* target_ = nullptr;
    Qt::MouseButtons buttons_;
    qint64 time_ = 100000;
};
