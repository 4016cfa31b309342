#include "utilities/batch_commands.h"

#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/sort_orders.h"
#include "utilities/dbf_import.h"
#include "utilities/delimited_writer.h"
#include "utilities/export_job.h"
#include "utilities/header_names.h"
#include "utilities/import_sample.h"
#include "utilities/older_import.h"
#include "utilities/text_import.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <limits>
#include <memory>
#include <optional>

namespace qorvel {

namespace {


// A subcommand's own arguments: the files it names apart, its options read by the shared
// parser (by name without the dashes; a switch's value is empty).
struct Arguments {
    QMap<QString, QString> options;
    QStringList plain;
    QString problem;

    Arguments(const QStringList& args, const QString& subcommand, const QStringList& withValue,
              const QStringList& switches) {
        QStringList named;
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            if (!a.startsWith(QLatin1String("--"))) {
                plain << a;
                continue;
            }
            named << a;
            if (withValue.contains(a) && i + 1 < args.size())
                named << args[++i];
        }
        const Result<QMap<QString, QString>> parsed = parseOwnArguments(named, subcommand, withValue, switches);
        if (!parsed) {
            problem = parsed.message();
            return;
        }
        for (auto it = parsed->begin(); it != parsed->end(); ++it)
            options.insert(it.key().mid(2), it.value());
    }
};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Progress on the terminal: the step and its percentage, a line whenever either changes.
RunFeedback batchFeedback(BatchRun& run) {
    struct State {
        QString step;
        int percent = -1;
    };
    auto state = std::make_shared<State>();
    RunFeedback f;
    f.step = [state](const QString& text) {
        state->step = text.trimmed();
        state->percent = -1;
    };
    f.gauge = [state, &run](int percent) {
        if (percent == state->percent)
            return;
        state->percent = percent;
        run.progress(QStringLiteral("%1 %2%").arg(state->step).arg(percent));
    };
    return f;
}

// Gives the table back and reports: every value that could not be stored is listed
// (a window shows the first few).
int reportImport(BatchRun& run, BorrowedTable& borrowed, const ImportOutcome& o) {
    const Status back = borrowed.giveBack();
    run.finish(importReport(o, std::numeric_limits<int>::max()));
    if (!o.indexesBuilt)
        return run.fail(QStringLiteral("the indexes could not be rebuilt; qorvel reindex rebuilds them"));
    if (!back)
        return run.fail(back.message());
    return o.end == ImportOutcome::End::Complete ? 0 : 1;
}

// "COL=FIELD,…": COL a 1-based number or a name (a heading or a source field), FIELD a
// field name. An error names what does not exist.
Status applyMap(const QString& map, const QStringList& columnNames, const QStringList& fieldOfTarget,
                ColumnAssignment& assignment) {
    assignment.clearAll();
    for (const QString& pair : map.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.lastIndexOf(QLatin1Char('='));
        const QString col = pair.left(eq).trimmed(), field = pair.mid(eq + 1).trimmed();
        bool isNumber = false;
        int column = col.toInt(&isNumber) - 1;
        if (!isNumber) {
            column = -1;
            for (int c = 0; c < columnNames.size() && column < 0; ++c) {
                if (columnNames[c].trimmed().compare(col, Qt::CaseInsensitive) == 0)
                    column = c;
            }
        }
        const qsizetype target = fieldOfTarget.indexOf(field.toUpper());
        if (eq < 0 || column < 0 || column >= assignment.columnCount())
            return Status::Error(QStringLiteral("--map: no column ") + col);
        if (target < 0)
            return Status::Error(QStringLiteral("--map: no field %1 can take imported values").arg(field));
        assignment.assign(static_cast<int>(target), column);
    }
    return Status::Ok();
}

std::optional<EncodingChoice> encodingChoice(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("auto"))
        return EncodingChoice::Automatic;
    if (n == QLatin1String("utf-8") || n == QLatin1String("utf8"))
        return EncodingChoice::Utf8;
    if (n == QLatin1String("cp1252") || n == QLatin1String("windows-1252"))
        return EncodingChoice::Windows1252;
    return std::nullopt;
}

int importText(BatchRun& run, const Arguments& a, const QString& source) {
    const std::optional<EncodingChoice> choice = encodingChoice(a.options.value(QStringLiteral("encoding"), "auto"));
    if (!choice)
        return run.misuse(QStringLiteral("--encoding is auto, utf-8 or cp1252"));
    const QString header = a.options.value(QStringLiteral("header"), QStringLiteral("auto")).toLower();
    if (header != QLatin1String("auto") && header != QLatin1String("yes") && header != QLatin1String("no"))
        return run.misuse(QStringLiteral("--header is auto, yes or no"));

    BorrowedTable borrowed(run.list(), LaunchCommand::AsciiImport);
    if (!borrowed)
        return run.fail(borrowed.status().message());
    TextImportRequest r;
    r.path = source;
    r.targets = importTargets(borrowed.table());
    const ImportSample sample = readImportSample(source, *choice, r.targets);
    if (!sample.problem.isEmpty())
        return run.fail(sample.problem);
    r.encoding = sample.encoding;
    r.headerRow = header == QLatin1String("yes") || (header == QLatin1String("auto") && sample.headerProposed);
    if (a.options.contains(QStringLiteral("map"))) {
        QStringList fields;
        for (const ImportTarget& t : r.targets)
            fields << t.field;
        r.assignment = ColumnAssignment(sample.columnCount, static_cast<int>(r.targets.size()));
        if (Status mapped = applyMap(a.options.value(QStringLiteral("map")),
                                     r.headerRow ? sample.rows[0] : sample.columnNames, fields, r.assignment);
            !mapped)
            return run.misuse(mapped.message());
    } else if (r.headerRow) {
        r.assignment = assignByHeaders(sample.rows[0], r.targets, sample.rows.mid(1));
    } else {
        r.assignment = assignByFieldOrder(textExportFields(), sample.columnCount, r.targets);
    }
    if (!r.assignment.any())
        return run.fail(QStringLiteral("no column of %1 is assigned to a field; use --map").arg(shown(source)));
    run.finish(QStringLiteral("Reading %1%2").arg(encodingName(r.encoding),
                                                  r.headerRow ? QStringLiteral(", first line holds field names")
                                                              : QString()));
    return reportImport(run, borrowed, runTextImport(borrowed.table(), r, batchFeedback(run)));
}

int importDbf(BatchRun& run, const Arguments& a, const QString& source) {
    if (sameFile(source, run.list().fileName()))
        return run.fail(QStringLiteral("Cannot import a file to itself"));
    DbfSource s = openDbfSource(source);
    if (!s.ok())
        return run.fail(s.problem);
    const bool mapped = a.options.contains(QStringLiteral("map"));
    // Without a map, a table of an earlier version goes by that version's plan.
    if (const auto version = mapped ? std::nullopt : recogniseOlderTable(s)) {
        BorrowedTable borrowed(run.list(),
                               *version == OlderVersion::V1 ? LaunchCommand::Import1xDbf : LaunchCommand::Import2xDbf);
        if (!borrowed)
            return run.fail(borrowed.status().message());
        run.finish(olderImportCaption(*version));
        return reportImport(run, borrowed, runOlderImport(borrowed.table(), s, *version, batchFeedback(run)));
    }

    BorrowedTable borrowed(run.list(), LaunchCommand::DbfImport);
    if (!borrowed)
        return run.fail(borrowed.status().message());
    const QVector<DbfTarget> targets = dbfImportTargets(borrowed.table());
    ColumnAssignment assignment = proposeDbfAssignment(s.fields, targets);
    if (mapped) {
        QStringList names, fields;
        for (const SourceField& f : s.fields)
            names << f.name;
        for (const DbfTarget& t : targets)
            fields << t.field;
        if (Status ok = applyMap(a.options.value(QStringLiteral("map")), names, fields, assignment); !ok)
            return run.misuse(ok.message());
        for (int t = 0; t < targets.size(); ++t) {
            const int c = assignment.columnOf(t);
            if (c >= 0 && !acceptsSource(targets[t], s.fields[c]))
                return run.misuse(QStringLiteral("--map: %1 cannot go into %2").arg(s.fields[c].name, targets[t].field));
        }
    }
    if (!assignment.any())
        return run.fail(QStringLiteral("no field of %1 matches a field by name; use --map").arg(shown(source)));
    return reportImport(run, borrowed, runDbfImport(borrowed.table(), s, targets, assignment, batchFeedback(run)));
}

bool isDbf(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0;
}

int runImportCommand(BatchRun& run) {
    const Arguments a(run.arguments(), QStringLiteral("import"), {"--map", "--header", "--encoding"}, {});
    if (!a.problem.isEmpty())
        return run.misuse(a.problem);
    if (a.plain.size() != 1)
        return run.misuse(QStringLiteral("name one file to import"));
    const QString source = QFileInfo(a.plain[0]).absoluteFilePath();
    if (!QFileInfo(source).isFile())
        return run.fail(QStringLiteral("%1 does not exist").arg(shown(source)));
    return isDbf(source) ? importDbf(run, a, source) : importText(run, a, source);
}

int runExportCommand(BatchRun& run) {
    const Arguments a(run.arguments(), QStringLiteral("export"), {"--order"}, {"--header", "--overwrite"});
    if (!a.problem.isEmpty())
        return run.misuse(a.problem);
    if (a.plain.size() != 1)
        return run.misuse(QStringLiteral("name one file to write"));
    const QString sortName = a.options.value(QStringLiteral("order"), QStringLiteral("Last Name"));
    if (!sortOrderNamed(sortName))
        return run.misuse(QStringLiteral("no sort order is called ") + sortName);
    ExportRequest request;
    request.target = QFileInfo(a.plain[0]).absoluteFilePath();
    request.format = isDbf(request.target) ? ExportFormat::Dbf : ExportFormat::Text;
    request.fieldNames = a.options.contains(QStringLiteral("header"));

    AddressList& list = run.list();
    if (const QString problem = exportTargetProblem(request.target, request.format, list.fileName()); !problem.isEmpty())
        return run.fail(problem);
    if (QFileInfo::exists(request.target) && !a.options.contains(QStringLiteral("overwrite")))
        return run.fail(QStringLiteral("%1 already exists; add --overwrite to replace it").arg(shown(request.target)));
    list.SetOrderTo(sortName);
    BorrowedTable borrowed(list, LaunchCommand::Export);
    if (!borrowed)
        return run.fail(borrowed.status().message());
    const ExportOutcome o = runExport(list, request, batchFeedback(run));
    if (!o.error.isEmpty())
        return run.fail(exportErrorMessage(o));
    run.finish(QStringLiteral("Copied %1 records to %2").arg(o.written).arg(shown(request.target)));
    return 0;
}

}  // namespace

WingRegistry::Subcommand importSubcommand() {
    return {{QStringLiteral("import")},
            QStringLiteral("SOURCE [--map \"COL=FIELD,...\"] [--header auto|yes|no] [--encoding auto|utf-8|cp1252]"),
            QStringLiteral("appends the records of a comma-delimited text file or of a DBF table"),
            true,
            runImportCommand,
            false};
}

WingRegistry::Subcommand exportSubcommand() {
    return {{QStringLiteral("export")},
            QStringLiteral("[--order \"SORT NAME\"] [--header] [--overwrite] OUT.csv|OUT.dbf"),
            QStringLiteral("copies the records of the scope to a new DBF table or to comma-delimited text"),
            true,
            runExportCommand};
}

}  // namespace qorvel
