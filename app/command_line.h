#pragma once

#include "data/batch_run.h"
#include "data/wing_registry.h"

#include <QString>
#include <QStringList>

// The `qorvel` command line, routed in one place: without subcommand words the
// window starts; with them the subcommand runs without a window; --help lists every
// subcommand.
struct CommandLine {
    enum class Kind { Window, Help, Subcommand, Wrong };
    Kind kind = Kind::Window;
    QString text;  // the help, or what is wrong
    const qorvel::WingRegistry::Subcommand* subcommand = nullptr;
    qorvel::BatchOptions options;
    QStringList arguments;  // after the subcommand's words
};

CommandLine routeCommandLine(const QStringList& args, const qorvel::WingRegistry& registry);
QString commandLineHelp(const qorvel::WingRegistry& registry);

// Runs a routed subcommand; a Qt application must exist and the program directory
// must be set. Opens the table (--table, else the one used last) with the filter of
// --scope when the subcommand wants it. Returns the exit status.
int runSubcommand(const CommandLine& routed);

// The program's own subcommands (the wings add theirs through registerWings).
void registerProgramSubcommands(qorvel::WingRegistry& registry);
