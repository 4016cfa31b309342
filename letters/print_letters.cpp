#include "letters/print_letters.h"

#include "data/dialog_service.h"
#include "data/printer_presence.h"
#include "letters/letters_window.h"
#include "print/printer_device.h"

namespace qorvel::letters {

void PrintLetters(LetterSource source, QWidget* parent) {
    // ADAPTER: the launching protocol's checks, hand-over and restoration in their
    // simplest form, until the shared BorrowedTable guard takes them over.
    if (!PrinterPresenceCheck())
        return;
    print::PrinterDevice& device = print::PrinterDevice::shared();
    const int printer = device.PrinterIndex();
    Dataset& table = source.table;
    if (!table.isOpen() || table.recordCount() == 0 || table.isEditing())
        return;
    TqVLetters window(std::move(source), parent);
    if (!window.prepare())
        return;
    table.disableControls();
    dialogs().showWindow(window);
    table.enableControls();
    device.SetPrinterIndex(-1);
    if (printer >= 0)
        device.SetPrinterIndex(printer);
}

}  // namespace qorvel::letters
