#pragma once

#include "data/printer_presence.h"

#include <QStringList>

// A printer system for tests: a number of printers, one of them selected, and a log
// of what the program asked of it.
struct FakePrinterSystem final : qorvel::PrinterSystem {
    int count = 2;
    int selected = 1;
    bool ready = true;
    int reselected = 0;
    QStringList calls;  // "select N", "release"

    int printerCount() const override { return count; }
    bool currentPrinterReady() override { return ready; }
    void reselectCurrentPrinter() override { ++reselected; }
    int printerIndex() override { return selected; }
    void setPrinterIndex(int index) override {
        selected = index < 0 ? 0 : index;
        calls << QStringLiteral("select %1").arg(index);
    }
    void releaseDevice() override { calls << QStringLiteral("release"); }
};
