#include "utilities/batch_commands.h"

#include "data/address_table.h"
#include "data/filter_criteria.h"
#include "data/misc_settings.h"
#include "data/new_field_widths.h"
#include "data/program_directory.h"
#include "data/recent_files.h"
#include "data/settings_file.h"
#include "data/sort_orders.h"
#include "utilities/dbf_import.h"
#include "utilities/delimited_writer.h"
#include "utilities/export_job.h"
#include "utilities/header_names.h"
#include "utilities/import_sample.h"
#include "utilities/older_import.h"
#include "utilities/text_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <unistd.h>

namespace qorvel {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Options of the form --name VALUE or --name=VALUE, flags, and plain arguments.
struct Arguments {
    QMap<QString, QString> options;
    QStringList flags, plain;
    QString problem;

    Arguments(const QStringList& args, const QStringList& withValue, const QStringList& flagNames) {
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
                plain << a;
                continue;
            }
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
            if (flagNames.contains(name)) {
                flags << name;
            } else if (withValue.contains(name)) {
                if (eq >= 0)
                    options.insert(name, a.mid(eq + 1));
                else if (i + 1 < args.size())
                    options.insert(name, args[++i]);
                else
                    problem = QStringLiteral("--%1 needs a value").arg(name);
            } else {
                problem = QStringLiteral("Unknown option %1").arg(a);
            }
        }
    }
};

// Progress on the terminal: the step and its percentage on one line, rewritten in place.
RunFeedback terminalFeedback(QTextStream& err) {
    struct State {
        QString step;
        int percent = -1;
    };
    auto state = std::make_shared<State>();
    // Into a log file only each step's end goes.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    RunFeedback f;
    f.step = [state, &err](const QString& text) {
        if (!state->step.isEmpty())
            err << Qt::endl;
        state->step = text.trimmed();
        state->percent = -1;
        err << state->step << Qt::flush;
    };
    f.gauge = [state, &err, terminal](int percent) {
        if (percent == state->percent || (!terminal && percent < 100))
            return;
        state->percent = percent;
        err << '\r' << state->step << ' ' << percent << '%' << Qt::flush;
        if (percent == 100 && state->step.startsWith(QLatin1String("Rebuilding"))) {
            err << Qt::endl;
            state->step.clear();
        }
    };
    return f;
}

// Opens the address table named by --table, else the one the program opens at start.
bool openTable(const Arguments& a, Dataset& table, QTextStream& err) {
    QString path = a.options.value(QStringLiteral("table"));
    if (path.isEmpty())
        path = startupAddressTable();
    else if (QFileInfo(path).isRelative() && !QFileInfo::exists(path))
        path = homePath(QStringLiteral("DATA/") + path);
    defineAddressFields(table);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        err << "qorvel: the address table " << QDir::toNativeSeparators(path) << " does not exist" << Qt::endl;
        return false;
    }
    if (!OpenTableFile(path, table)) {
        err << "qorvel: cannot open the address table " << QDir::toNativeSeparators(path);
        if (!table.lastError().isEmpty())
            err << ": " << table.lastError();
        err << " (is Qorvel using it?)" << Qt::endl;
        return false;
    }
    return true;
}

int finish(const ImportOutcome& o, QTextStream& out, QTextStream& err) {
    out << importReport(o) << Qt::endl;
    // The message box shows the first few; here every one is listed.
    if (o.unstorable.size() > 0)
        err << o.unstorable.join(QLatin1Char('\n')) << Qt::endl;
    if (!o.indexesBuilt)
        err << "qorvel: the indexes could not be rebuilt; rebuild them in Qorvel" << Qt::endl;
    const bool ok = o.end == ImportOutcome::End::Complete && o.indexesBuilt;
    return ok ? 0 : kFailed;
}

// "COL=FIELD,…": COL a 1-based number or a name (a heading or a source field), FIELD a field name.
bool applyMap(const QString& map, const QStringList& columnNames, const QStringList& fieldOfTarget,
              ColumnAssignment& assignment, QTextStream& err) {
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
        if (eq < 0 || column < 0 || column >= assignment.columnCount()) {
            err << "qorvel: --map: no column " << col << Qt::endl;
            return false;
        }
        if (target < 0) {
            err << "qorvel: --map: no field " << field << " can take imported values" << Qt::endl;
            return false;
        }
        assignment.assign(static_cast<int>(target), column);
    }
    return true;
}

int importText(const Arguments& a, const QString& source, Dataset& table, QTextStream& out, QTextStream& err) {
    const QString enc = a.options.value(QStringLiteral("encoding"), QStringLiteral("auto")).toLower();
    EncodingChoice choice = EncodingChoice::Automatic;
    if (enc == QLatin1String("utf-8") || enc == QLatin1String("utf8"))
        choice = EncodingChoice::Utf8;
    else if (enc == QLatin1String("cp1252") || enc == QLatin1String("windows-1252"))
        choice = EncodingChoice::Windows1252;
    else if (enc != QLatin1String("auto")) {
        err << "qorvel: --encoding is auto, utf-8 or cp1252" << Qt::endl;
        return kUsage;
    }
    const QString header = a.options.value(QStringLiteral("header"), QStringLiteral("auto")).toLower();
    if (header != QLatin1String("auto") && header != QLatin1String("yes") && header != QLatin1String("no")) {
        err << "qorvel: --header is auto, yes or no" << Qt::endl;
        return kUsage;
    }
    TextImportRequest r;
    r.path = source;
    r.targets = importTargets(table);
    const ImportSample sample = readImportSample(source, choice, r.targets);
    if (!sample.problem.isEmpty()) {
        err << "qorvel: " << sample.problem << Qt::endl;
        return kFailed;
    }
    r.encoding = sample.encoding;
    r.headerRow = header == QLatin1String("yes") || (header == QLatin1String("auto") && sample.headerProposed);
    QStringList fields;
    for (const ImportTarget& t : r.targets)
        fields << t.field;
    if (a.options.contains(QStringLiteral("map"))) {
        r.assignment = ColumnAssignment(sample.columnCount, static_cast<int>(r.targets.size()));
        if (!applyMap(a.options.value(QStringLiteral("map")), r.headerRow ? sample.rows[0] : sample.columnNames, fields,
                      r.assignment, err))
            return kUsage;
    } else if (r.headerRow) {
        r.assignment = assignByHeaders(sample.rows[0], r.targets, sample.rows.mid(1));
    } else {
        r.assignment = assignByFieldOrder(textExportFields(), sample.columnCount, r.targets);
    }
    if (!r.assignment.any()) {
        err << "qorvel: no column of " << QDir::toNativeSeparators(source) << " is assigned to a field; use --map"
            << Qt::endl;
        return kFailed;
    }
    err << "Reading " << encodingName(r.encoding) << (r.headerRow ? ", first line holds field names" : "") << Qt::endl;
    return finish(runTextImport(table, r, terminalFeedback(err)), out, err);
}

int importDbf(const Arguments& a, const QString& source, Dataset& table, QTextStream& out, QTextStream& err) {
    if (sameFile(source, table.fileName())) {
        err << "qorvel: Cannot import a file to itself" << Qt::endl;
        return kFailed;
    }
    DbfSource s = openDbfSource(source);
    if (!s.ok()) {
        err << "qorvel: " << s.problem << Qt::endl;
        return kFailed;
    }
    const QVector<DbfTarget> targets = dbfImportTargets(table);
    if (!a.options.contains(QStringLiteral("map"))) {
        if (const auto version = recogniseOlderTable(s)) {
            err << olderImportCaption(*version) << Qt::endl;
            return finish(runOlderImport(table, s, *version, terminalFeedback(err)), out, err);
        }
    }
    ColumnAssignment assignment = proposeDbfAssignment(s.fields, targets);
    if (a.options.contains(QStringLiteral("map"))) {
        QStringList names, fields;
        for (const SourceField& f : s.fields)
            names << f.name;
        for (const DbfTarget& t : targets)
            fields << t.field;
        if (!applyMap(a.options.value(QStringLiteral("map")), names, fields, assignment, err))
            return kUsage;
        for (int t = 0; t < targets.size(); ++t) {
            const int c = assignment.columnOf(t);
            if (c >= 0 && !acceptsSource(targets[t], s.fields[c])) {
                err << "qorvel: --map: " << s.fields[c].name << " cannot go into " << targets[t].field << Qt::endl;
                return kUsage;
            }
        }
    }
    if (!assignment.any()) {
        err << "qorvel: no field of " << QDir::toNativeSeparators(source) << " matches a field by name; use --map"
            << Qt::endl;
        return kFailed;
    }
    return finish(runDbfImport(table, s, targets, assignment, terminalFeedback(err)), out, err);
}

}  // namespace

QString startupAddressTable() {
    RecentFiles recent(settingsFile());
    recent.GetMRUList();
    if (!recent.GetMRUFile().isEmpty())
        return recent.GetMRUFile();
    const QString first = homePath(QStringLiteral("DATA/add0001.DBF"));
    if (!QFileInfo::exists(first)) {
        Dataset creation;
        defineAddressFields(creation);
        CreateAddressTable(first, creation, NewFieldWidths::load(settingsFile()));
    }
    return first;
}

QString importCommandUsage() {
    return QStringLiteral(
        "qorvel import [--home DIR] [--table FILE] SOURCE [--map \"COL=FIELD,...\"] [--header auto|yes|no]\n"
        "              [--encoding auto|utf-8|cp1252]\n"
        "  Appends the records of SOURCE to the address table: a .dbf file is a DBF import (a table of\n"
        "  an earlier Qorvel is recognised by its fields), anything else comma-delimited text. COL is\n"
        "  a 1-based column number or a heading (a source field's name for a DBF); FIELD a field name.\n");
}

QString exportCommandUsage() {
    return QStringLiteral(
        "qorvel export [--home DIR] [--table FILE] [--scope all|filter:FILE.FLT] [--order \"SORT NAME\"]\n"
        "              [--header] [--overwrite] OUT.csv|OUT.dbf\n"
        "  Copies the records that are not deleted (and match the filter) in the sort order to a new\n"
        "  DBF of the table's structure or to comma-delimited text (--header: field names first).\n");
}

int runImportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Arguments a(arguments, {"home", "table", "map", "header", "encoding"}, {});
    if (!a.problem.isEmpty() || a.plain.size() != 1) {
        err << "qorvel: " << (a.problem.isEmpty() ? QStringLiteral("name one file to import") : a.problem) << "\n"
            << importCommandUsage() << Qt::flush;
        return kUsage;
    }
    const QString source = a.plain[0];
    if (!QFileInfo(source).isFile()) {
        err << "qorvel: " << QDir::toNativeSeparators(source) << " does not exist" << Qt::endl;
        return kFailed;
    }
    Dataset table;
    if (!openTable(a, table, err))
        return kFailed;
    const bool dbf = QFileInfo(source).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0;
    return dbf ? importDbf(a, source, table, out, err) : importText(a, source, table, out, err);
}

int runExportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Arguments a(arguments, {"home", "table", "scope", "order"}, {"header", "overwrite"});
    if (!a.problem.isEmpty() || a.plain.size() != 1) {
        err << "qorvel: " << (a.problem.isEmpty() ? QStringLiteral("name one file to write") : a.problem) << "\n"
            << exportCommandUsage() << Qt::flush;
        return kUsage;
    }
    ExportRequest request;
    request.target = QFileInfo(a.plain[0]).absoluteFilePath();
    request.format = QFileInfo(request.target).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0
                         ? ExportFormat::Dbf
                         : ExportFormat::Text;
    request.fieldNames = a.flags.contains(QStringLiteral("header"));

    Dataset table;
    if (!openTable(a, table, err))
        return kFailed;
    if (const QString problem = exportTargetProblem(request.target, request.format, table.fileName()); !problem.isEmpty()) {
        err << "qorvel: " << problem << Qt::endl;
        return kFailed;
    }
    if (QFileInfo::exists(request.target) && !a.flags.contains(QStringLiteral("overwrite"))) {
        err << "qorvel: " << QDir::toNativeSeparators(request.target)
            << " already exists; add --overwrite to replace it" << Qt::endl;
        return kFailed;
    }

    QString condition;
    const QString scope = a.options.value(QStringLiteral("scope"), QStringLiteral("all"));
    if (scope.startsWith(QLatin1String("filter:"), Qt::CaseInsensitive)) {
        const QString flt = scope.mid(7);
        QFile f(flt);
        std::optional<FilterFileRead> read;
        if (f.open(QIODevice::ReadOnly))
            read = parseFilterFile(f.readAll());
        if (!read) {
            err << "qorvel: " << QDir::toNativeSeparators(flt) << " is not a filter file" << Qt::endl;
            return kFailed;
        }
        FilterCriteria criteria;
        criteria.texts = read->texts;
        ProfileFile settings = settingsFile();
        condition = BuildQueryString(criteria, misc_settings::loadTagId(settings));
    } else if (scope.compare(QLatin1String("all"), Qt::CaseInsensitive) != 0) {
        err << "qorvel: --scope is all or filter:FILE.FLT" << Qt::endl;
        return kUsage;
    }
    if (!table.setQuery(condition.isEmpty() ? QStringLiteral("!ISDEL") : condition + QStringLiteral(".and. !ISDEL"))) {
        err << "qorvel: the filter cannot be used: " << table.lastError() << Qt::endl;
        return kFailed;
    }
    const QString sortName = a.options.value(QStringLiteral("order"), QStringLiteral("Last Name"));
    const SortOrder* order = sortOrderNamed(sortName);
    if (!order) {
        err << "qorvel: no sort order is called " << sortName << Qt::endl;
        return kUsage;
    }
    if (!table.setOrderByName(QLatin1String(order->tag))) {
        err << "qorvel: the indexes of " << QDir::toNativeSeparators(table.fileName())
            << " are missing or damaged; rebuild them in Qorvel" << Qt::endl;
        return kFailed;
    }
    if (table.recordCount() == 0) {
        err << "qorvel: No active records for current filter. Nothing to copy" << Qt::endl;
        return kFailed;
    }
    const ExportOutcome o = runExport(table, request, terminalFeedback(err));
    err << Qt::endl;
    if (!o.error.isEmpty()) {
        err << "qorvel: " << exportErrorMessage(o) << Qt::endl;
        return kFailed;
    }
    out << "Copied " << o.written << " records to " << QDir::toNativeSeparators(request.target) << Qt::endl;
    return 0;
}

}  // namespace qorvel
