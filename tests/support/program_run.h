#pragma once

#include <QString>
#include <QStringList>

// What a run of a program left: its exit status and what it wrote.
struct ProgramRun {
    int status = -1;
    QString out, err;
};

// Runs a program as a script on a machine without a display would: no display and
// no Qt platform chosen, so a window could not open.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& args);
