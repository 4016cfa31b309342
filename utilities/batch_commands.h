#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The import and export without a window, as `qorvel import …` and `qorvel export …` run
// them: the same runs as the windows, progress on the terminal, the final message on
// standard output, and a non-zero exit status with the reason on standard error.
namespace qorvel {

// REQUIRES: the program directory is set. arguments are those after the command word
// (--home is read by the caller and ignored here). Returns the exit status.
int runImportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runExportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The usage lines of both commands.
QString importCommandUsage();
QString exportCommandUsage();

// The table the program opens at start: the most recent file, else DATA/add0001.DBF
// (created when missing).
QString startupAddressTable();

}  // namespace qorvel
