#include "bell.h"

#include <QApplication>

namespace qorvel {

namespace {
std::function<void()>& bell() {
    static std::function<void()> b;
    return b;
}
}  // namespace

void ringBell() {
    if (bell())
        bell()();
    else
        QApplication::beep();
}

void setBell(std::function<void()> b) { bell() = std::move(b); }

}  // namespace qorvel
