#pragma once

#include "print/printer_device.h"

#include <map>

// A print system for tests: the queues a test lists, with what each offers; it
// counts how often each list is asked for and keeps what was submitted.
struct FakePrinters {
    std::vector<qorvel::print::cups::Destination> queues;
    std::map<QString, qorvel::print::cups::Capabilities> offers;
    int destinationCalls = 0, capabilityCalls = 0;
    QString submitFailure;
    struct Submitted {
        QString printer, title;
        QByteArray pdf;
        std::map<QString, QString> options;
    };
    std::vector<Submitted> submitted;

    // Installs this as the print system (and starts a fresh printer device).
    void install();
    // Two queues: "Office" (the default; an IPP printer with Letter and A4, A4 its
    // default, three sources and custom sizes up to 12 x 18 in) and "Labels" (one
    // label size, no custom sizes, no defaults of its own).
    static FakePrinters office();
};

// Restores the real print system when a test ends.
struct RealPrintersAfterTest {
    ~RealPrintersAfterTest() { qorvel::print::PrinterDevice::setBackend({}); }
};
