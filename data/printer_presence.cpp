#include "printer_presence.h"

namespace qorvel {

namespace {

class BuiltInPrinters final : public PrinterSystem {
public:
    int printerCount() const override { return 1; }
    bool currentPrinterReady() override { return true; }
    void reselectCurrentPrinter() override {}
    int printerIndex() override { return 0; }
    void setPrinterIndex(int) override {}
    void releaseDevice() override {}
};

BuiltInPrinters g_builtIn;
PrinterSystem* g_system = nullptr;

}  // namespace

PrinterSystem& printerSystem() { return g_system ? *g_system : g_builtIn; }
void setPrinterSystem(PrinterSystem* system) { g_system = system; }

Status PrinterPresenceCheck(PrinterSystem& p) {
    if (p.printerCount() == 0)
        return Status::Error(QStringLiteral("There are no installed printers.\nUnable to perform printer related operations"));
    if (!p.currentPrinterReady()) {
        p.reselectCurrentPrinter();
        if (!p.currentPrinterReady())
            return Status::Error(
                QStringLiteral("There is no default printer selected.\nUnable to perform printer related operations"));
    }
    return Status::Ok();
}

}  // namespace qorvel
