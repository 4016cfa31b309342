#pragma once

#include "data/record_scope.h"
#include "data/status.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace qorvel {

class AddressList;

// The options every `qorvel` subcommand shares.
struct BatchOptions {
    QString home;        // --home DIR
    QString table;       // --table FILE; empty: the most recent table, else DATA/add0001.DBF
    RecordScope scope;   // --scope all|filter:FILE.FLT
    QString filterFile;  // the file of --scope filter:
    QString pdf;         // --pdf FILE: print into this PDF file
    QString printer;     // --printer NAME: print on the first printer whose name holds NAME
    bool help = false;   // --help
    QStringList words;   // the rest, in order: the subcommand's words and its own arguments
};

// Takes the shared options out of args (the program name not included), in the
// forms --name VALUE and --name=VALUE; a wrong or incomplete one is an error that
// names it.
Result<BatchOptions> parseBatchOptions(const QStringList& args);
// The shared options, one line each, for the help text.
QString batchOptionsHelp();

// A subcommand's own arguments (after its words): each of withValue as --name VALUE or
// --name=VALUE, each switch as --name alone. Keyed by the name with its dashes; a
// switch's value is empty. Anything else is an error naming it ("--colour is no
// argument of print letters"), as is a name that lacks its value.
Result<QMap<QString, QString>> parseOwnArguments(const QStringList& args, const QString& subcommand,
                                                 const QStringList& withValue, const QStringList& switches = {});

// What a subcommand runs with: the options, its own arguments and the address list,
// and the terminal for progress and failures.
class BatchRun {
public:
    BatchRun(BatchOptions options, QStringList arguments, AddressList& list);
    ~BatchRun();

    const BatchOptions& options() const { return options_; }
    // The arguments after the subcommand's words.
    const QStringList& arguments() const { return arguments_; }
    AddressList& list() { return list_; }

    // One line of progress on standard error, rewritten in place on a terminal.
    void progress(const QString& text);
    // Standard error is a terminal (a line rewritten in place reads as progress there).
    bool terminal() const { return terminal_; }
    // Ends a progress line, with a closing text if given ("Done: 42 labels").
    void finish(const QString& text = {});
    // "qorvel: " + message on standard error; returns the exit status 1.
    int fail(const QString& message);
    // The same for a subcommand called the wrong way (an unknown or missing argument,
    // a value out of range); returns the exit status 2, which tells that apart.
    int misuse(const QString& message);

private:
    BatchOptions options_;
    QStringList arguments_;
    AddressList& list_;
    bool terminal_ = false;
    bool lineOpen_ = false;
};

}  // namespace qorvel
