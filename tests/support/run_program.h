#pragma once

#include <QString>
#include <QStringList>

// A program run to its end, as a user runs it from a terminal.
struct Finished {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out, err;   // standard output and error, UTF-8
};

Finished runProgram(const QString& program, const QStringList& args, int timeoutMs = 120000);

// Runs a program as a script on a machine without a display would: no display and no
// Qt platform chosen, so a window could not open.
Finished runWithoutDisplay(const QString& program, const QStringList& args);
