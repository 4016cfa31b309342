#include "command_line.h"

#include "data/address_list.h"
#include "data/address_table.h"
#include "data/new_field_widths.h"
#include "data/program_directory.h"
#include "data/recent_files.h"
#include "data/settings_file.h"
#include "data/table_rebuild.h"

#include <QFileInfo>

using namespace qorvel;

namespace {

QString firstTable() { return homePath(QStringLiteral("DATA/add0001.DBF")); }

// The table a subcommand works on: --table as typed (from the working directory, else
// a name in DATA/), else the one used last, else the first table of the program directory.
QString tableOf(const BatchOptions& options) {
    if (!options.table.isEmpty()) {
        const QFileInfo typed(options.table);
        if (typed.isRelative() && !typed.exists()) {
            const QString inData = homePath(QStringLiteral("DATA/") + options.table);
            if (QFileInfo::exists(inData))
                return inData;
        }
        return typed.absoluteFilePath();
    }
    RecentFiles recent(settingsFile());
    recent.GetMRUList();
    const QString last = recent.GetMRUFile();
    return last.isEmpty() ? firstTable() : last;
}

// As at start, the first table is made when a home has none yet.
Status createFirstTable() {
    const QString first = firstTable();
    if (QFileInfo::exists(first))
        return Status::Ok();
    Dataset creation;
    defineAddressFields(creation);
    return CreateAddressTable(first, creation, NewFieldWidths::load(settingsFile()));
}

int reindex(BatchRun& run) {
    const QString path = tableOf(run.options());
    Dataset& table = run.list().dataset();
    // Opened as it is, without the index check: a missing or damaged index is what this is for.
    if (Status opened = OpenTableFile(path, table); !opened)
        return run.fail(QStringLiteral("Unable to open ") + path + QStringLiteral(": ") + opened.message());
    QString step;
    const Status rebuilt = rebuildAddressTable(table, [&](const QString& now, int percent) {
        if (!now.isEmpty())
            step = now;
        run.progress(QStringLiteral("%1 %2%").arg(step).arg(percent));
    });
    if (!rebuilt)
        return run.fail(rebuilt.message());
    run.finish(QStringLiteral("Rebuilt the indexes of %1 (%2 records).").arg(path).arg(table.recordCount()));
    return 0;
}

}  // namespace

void registerProgramSubcommands(WingRegistry& registry) {
    registry.addSubcommand({{QStringLiteral("reindex")},
                            {},
                            QStringLiteral("packs away deleted records and rebuilds the table's indexes"),
                            false,
                            reindex});
}

QString commandLineHelp(const WingRegistry& registry) {
    QString help = QStringLiteral(
        "usage: qorvel [--home DIR]                        the address list window\n"
        "       qorvel SUBCOMMAND [options] [arguments]    without a window\n"
        "\nSubcommands:\n");
    for (const WingRegistry::Subcommand& s : registry.subcommands()) {
        const QString name = s.words.join(QLatin1Char(' ')) +
                             (s.arguments.isEmpty() ? QString() : QLatin1Char(' ') + s.arguments);
        // A usage too long for the column puts its summary under it.
        const QString gap = name.size() > 30 ? QStringLiteral("\n") + QString(34, QLatin1Char(' ')) : QStringLiteral("  ");
        help += QStringLiteral("  ") + QString(name).leftJustified(30) + gap + s.summary + QLatin1Char('\n');
    }
    help += QStringLiteral("\nOptions every subcommand takes:\n") + batchOptionsHelp();
    return help;
}

CommandLine routeCommandLine(const QStringList& args, const WingRegistry& registry) {
    CommandLine routed;
    const Result<BatchOptions> options = parseBatchOptions(args);
    if (!options) {
        routed.kind = CommandLine::Kind::Wrong;
        routed.text = options.message();
        return routed;
    }
    routed.options = *options;
    const QStringList& words = options->words;
    if (options->help || words == QStringList{QStringLiteral("help")}) {
        routed.kind = CommandLine::Kind::Help;
        routed.text = commandLineHelp(registry);
        return routed;
    }
    // The window's own arguments (Qt's -platform and the like) are not subcommands.
    if (words.isEmpty() || words.first().startsWith(QLatin1Char('-')))
        return routed;
    routed.subcommand = registry.subcommandFor(words);
    if (!routed.subcommand) {
        routed.kind = CommandLine::Kind::Wrong;
        routed.text = QStringLiteral("there is no subcommand %1 (qorvel --help lists them)").arg(words.join(' '));
        return routed;
    }
    if (!routed.subcommand->takesScope && routed.options.scope.choice != RecordScope::Choice::AllRecords) {
        routed.kind = CommandLine::Kind::Wrong;
        routed.text = QStringLiteral("qorvel %1 works on the whole table; it takes no --scope")
                          .arg(routed.subcommand->words.join(QLatin1Char(' ')));
        return routed;
    }
    routed.kind = CommandLine::Kind::Subcommand;
    routed.arguments = words.mid(routed.subcommand->words.size());
    return routed;
}

int runSubcommand(const CommandLine& routed) {
    AddressList list;
    list.loadTagId();
    BatchRun run(routed.options, routed.arguments, list);
    if (routed.subcommand->opensTable) {
        const QString path = tableOf(routed.options);
        if (routed.options.table.isEmpty() && path == firstTable()) {
            if (Status created = createFirstTable(); !created)
                return run.fail(created.message());
        }
        if (Status opened = list.OpenQVWDBF(path); !opened)
            return run.fail(opened.message());
        if (!list.isOpen())
            return run.fail(QStringLiteral("The indexes of %1 are missing or damaged; qorvel reindex --table %1 "
                                           "rebuilds them.")
                                .arg(path));
        if (routed.options.scope.choice == RecordScope::Choice::MatchingFilter) {
            const Result<bool> filter = list.RestoreFilterFrom(QFileInfo(routed.options.filterFile).absoluteFilePath());
            if (!filter) {
                const QString& file = routed.options.filterFile;
                return run.fail(filter.message().contains(file) ? filter.message() : file + QStringLiteral(": ") + filter.message());
            }
            if (!list.filterSet())
                return run.fail(QStringLiteral("No record matches the filter in ") + routed.options.filterFile);
        }
    }
    return routed.subcommand->run(run);
}
