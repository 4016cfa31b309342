#pragma once

#include <QStringList>

// The letters' batch commands, run without a window:
//   qorvel letters list --home DIR
//   qorvel letters add --home DIR --name "NAME" --rtf FILE.rtf
//   qorvel print letters --home DIR --letter "NAME" [--table FILE] [--scope all|filter:FILE.FLT]
//                        [--copies N] --pdf OUT.pdf
namespace qorvel::letters {

// True when the arguments (without the program's name) name one of these commands.
bool isLettersCommand(const QStringList& args);

// Runs it in the program directory already installed; messages go to standard error
// and progress to the terminal. Returns the exit status: 0 done, 1 failed, 2 misused.
int runLettersCommand(const QStringList& args);

}  // namespace qorvel::letters
