#include "letters/print_letters.h"

#include "data/borrowed_table.h"
#include "data/dialog_service.h"
#include "letters/letters_window.h"

namespace qorvel::letters {

void PrintLetters(BorrowedTable& borrowed, QWidget* parent) {
    TqVLetters window(borrowed.list(), parent);
    if (window.prepare())
        dialogs().showWindow(window);
}

}  // namespace qorvel::letters
