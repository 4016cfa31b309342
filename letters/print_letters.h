#pragma once

class QWidget;

namespace qorvel {
class BorrowedTable;
}

namespace qorvel::letters {

// The main window's "Print Letters" command (the Letters button, Ctrl+T): the letters
// window on the borrowed address list. Not shown when the letter table can be neither
// opened nor created (its message is shown).
void PrintLetters(BorrowedTable& borrowed, QWidget* parent);

}  // namespace qorvel::letters
