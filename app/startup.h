#pragma once

#include "data/status.h"

#include <QStringList>

// Chooses the program directory from the arguments and environment, creates its
// folders and makes it ProgramDirectory(); an error names the folder that failed.
qorvel::Status installProgramHome(const QStringList& arguments);

// Runs the program (the window, or a subcommand without one) and returns the
// process exit status.
int runQorvel(int& argc, char** argv);
