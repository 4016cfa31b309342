#pragma once

#include "data/borrowed_table.h"
#include "data/status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace qorvel {

class BatchRun;

// Where the wings (labels, envelopes, letters, reports, utilities) plug in. Each wing
// gives one entry function per menu command it serves and, for what also runs
// without a window, a `qorvel` subcommand. The main window calls an entry through
// the launching protocol: the entry gets the table already borrowed, and whatever
// it does, the table goes back when it returns. Menu commands nobody registered stay
// disabled, saying so.
class WingRegistry {
public:
    // A wing's window: shown modally over parent, on the borrowed table.
    using Entry = std::function<void(BorrowedTable& borrowed, QWidget* parent)>;

    // A subcommand: `qorvel print labels ...`. Its run gets the shared options
    // parsed and, when opensTable, the address list open with the scope's filter;
    // it returns the process exit status (0 done, 1 failed, 2 wrong arguments).
    struct Subcommand {
        QStringList words;  // {"print", "labels"}
        QString arguments;  // its own arguments, for the usage line: "LABEL-NAME"
        QString summary;    // one line for `qorvel --help`
        bool opensTable = true;
        std::function<int(BatchRun& run)> run;
        // False for what works on the whole table (an import): --scope is refused.
        bool takesScope = true;
    };

    void addEntry(LaunchCommand command, Entry entry);
    // nullptr when no wing serves the command.
    const Entry* entry(LaunchCommand command) const;

    void addSubcommand(Subcommand subcommand);
    const std::vector<Subcommand>& subcommands() const { return subcommands_; }
    // The subcommand whose words begin args (the longest that does); nullptr if none.
    const Subcommand* subcommandFor(const QStringList& args) const;

private:
    std::map<LaunchCommand, Entry> entries_;
    std::vector<Subcommand> subcommands_;
};

}  // namespace qorvel
