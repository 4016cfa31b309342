#pragma once

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <functional>

class QTimer;

// Answers modal windows a test does not drive itself: every dialog that shows is
// recorded (class name) and photographed; every few milliseconds the active modal
// dialog is handed to `handle` (default: closed with reject). Lives for one test.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(std::function<void(QDialog*)> handle = {});
    ~ModalCloser() override;
    QStringList seen;  // class names, in the order they showed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* timer_;
    std::function<void(QDialog*)> handle_;
};

// A modal window's script: each window of class Window that shows is handed to the
// script (which fills it in and closes it); other windows are left alone.
template <typename Window>
class ModalScript : public ModalCloser {
public:
    explicit ModalScript(std::function<void(Window&)> script)
        : ModalCloser([script = std::move(script)](QDialog* d) {
              if (auto* w = qobject_cast<Window*>(d))
                  script(*w);
          }) {}
};
