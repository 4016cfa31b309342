#pragma once

#include "app/address_main.h"

#include <QSignalSpy>
#include <QTest>

// The main window shown and past its first activation (the recent table opened), for
// tests that drive it; they link qorvel_app.
class StartedMainWindow {
public:
    StartedMainWindow() {
        QSignalSpy ready(&w, &TAddressMain::firstActivationDone);
        w.show();
        ready.wait(3000);
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
    }
    TAddressMain w;
    qorvel::Dataset& t() { return w.model().TableQVW(); }
};
