#pragma once

#include "data/status.h"

namespace qorvel {

// What the launching of print windows needs of the printer system.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    virtual int printerCount() const = 0;
    // The current printer's device settings can be had.
    virtual bool currentPrinterReady() = 0;
    // Selects the current printer again by its index.
    virtual void reselectCurrentPrinter() = 0;
    // The printer selected in the program (-1: none); selecting -1 takes the
    // system's default printer.
    virtual int printerIndex() = 0;
    virtual void setPrinterIndex(int index) = 0;
    // Lets go of the printer device's settings so that the next job reads them afresh;
    // the selected printer stays selected.
    virtual void releaseDevice() = 0;
};

// The printer system in use. Until the print engine installs its own, the built-in
// PDF printer is the one printer, and it is always ready.
PrinterSystem& printerSystem();
void setPrinterSystem(PrinterSystem* system);  // not owned; nullptr restores the built-in one

// Whether printing can go ahead: else "There are no installed printers." or "There is
// no default printer selected." (each with "Unable to perform printer related
// operations").
Status PrinterPresenceCheck(PrinterSystem& printers = printerSystem());

}  // namespace qorvel
