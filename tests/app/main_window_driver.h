#pragma once

#include "app/address_main.h"
#include "app/new_record_dialog.h"

#include "modal_closer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The main window after its first activation, driven as a user drives it.
class Main {
public:
    Main() {
        QSignalSpy ready(&w, &TAddressMain::firstActivationDone);
        w.show();
        ready.wait(3000);
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
    }
    TAddressMain w;
    qorvel::Dataset& t() { return w.model().TableQVW(); }
    QString last() { return t().text("LNAME"); }
    bool shown(const char* button) { return w.button(button)->isVisible(); }
    bool enabled(const char* button) { return w.button(button)->isEnabled(); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    // Chooses a menu command by its caption.
    void run(const char* caption) { w.menuAction(QString::fromLatin1(caption))->trigger(); }
    // "Add", answering the New Record dialog with these names and ZIP; the windows seen.
    QStringList add(const char* last, const char* first, const char* zip) {
        ModalScript<TGetFirstLastZip> script([=](TGetFirstLastZip& n) {
            n.lastEdit()->setText(last);
            n.firstEdit()->setText(first);
            n.zipEdit()->setText(zip);
            n.accept();
        });
        QTest::mouseClick(w.button("Add"), Qt::LeftButton);
        return script.seen;
    }
};
