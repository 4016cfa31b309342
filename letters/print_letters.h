#pragma once

#include "letters/letter_source.h"

class QWidget;

namespace qorvel::letters {

// The main window's "Print Letters" command (the Letters button, Ctrl+T): opens the
// letters window on the open address table. Does nothing when no printer can be used,
// no table is open or it shows no record, or the letter table cannot be opened (each
// with its message). A printer chosen inside the window applies only while it is open.
void PrintLetters(LetterSource source, QWidget* parent = nullptr);

}  // namespace qorvel::letters
