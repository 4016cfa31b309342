#include "reports/report_batch.h"

#include "data/address_table.h"
#include "data/dataset.h"
#include "data/filter_criteria.h"
#include "data/misc_settings.h"
#include "data/program_directory.h"
#include "data/settings_file.h"
#include "layout/layout_filer.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "reports/built_in_reports.h"
#include "reports/report_catalog.h"
#include "reports/report_layout_file.h"
#include "reports/report_run.h"
#include "reports/user_defined_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <exception>

namespace qorvel::reports {

using engine::Status;

namespace {

class Unstoppable final : public JobControl {
public:
    bool carryOn() override { return true; }
};

int fail(QTextStream& err, const QString& message) {
    err << "qorvel: " << message << Qt::endl;
    return 1;
}

// The filter of a filter file as the engine condition the main window would set.
engine::Result<QString> filterCondition(const QString& path, const QString& tagId) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("Unable to read %1: %2").arg(path, f.errorString()).toStdString());
    const auto read = parseFilterFile(f.read(64 * 1024 + 1));
    if (!read)
        return Status::Error(QStringLiteral("%1 is not a filter (.FLT) file").arg(path).toStdString());
    FilterCriteria criteria;
    criteria.texts = read->texts;
    const QString e = BuildQueryString(criteria, tagId);
    return e.isEmpty() ? QStringLiteral("!ISDEL") : e + QStringLiteral(".and. !ISDEL");
}

}  // namespace

QString reportBatchUsage() {
    return QStringLiteral("usage: qorvel print reports --home DIR (--builtin N | --report \"DESCRIPTION\") "
                          "[--table FILE] [--scope all|filter:FILE.FLT] [--title TEXT] [--memo] [--codes] "
                          "--pdf OUT.pdf");
}

engine::Result<ReportBatchOptions> parseReportBatchArguments(const QStringList& args) {
    ReportBatchOptions o;
    QString scope = QStringLiteral("all");
    const QStringList withValue = {"--home", "--builtin", "--report", "--table", "--scope", "--title", "--pdf"};
    const QStringList switches = {"--memo", "--codes"};
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i], value;
        if (const int eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (withValue.contains(name)) {
            if (i + 1 >= args.size())
                return Status::Error(QStringLiteral("%1 needs a value").arg(name).toStdString());
            value = args[++i];
        }
        if (!withValue.contains(name) && !switches.contains(name))
            return Status::Error(QStringLiteral("unknown option %1").arg(name).toStdString());
        if (name == QLatin1String("--home")) {
            o.home = value;
        } else if (name == QLatin1String("--builtin")) {
            bool ok = false;
            o.builtIn = value.toInt(&ok);
            if (!ok || o.builtIn < 1 || o.builtIn > 4)
                return Status::Error("--builtin takes a number from 1 to 4");
        } else if (name == QLatin1String("--report")) {
            o.report = value;
        } else if (name == QLatin1String("--table")) {
            o.table = value;
        } else if (name == QLatin1String("--scope")) {
            scope = value;
        } else if (name == QLatin1String("--title")) {
            o.title = value;
        } else if (name == QLatin1String("--pdf")) {
            o.pdf = value;
        } else {
            (name == QLatin1String("--memo") ? o.memo : o.codes) = true;
        }
    }
    if ((o.builtIn > 0) == !o.report.isEmpty())
        return Status::Error("give one of --builtin N and --report \"DESCRIPTION\"");
    if (o.pdf.isEmpty())
        return Status::Error("--pdf OUT.pdf is needed");
    if (scope.startsWith(QLatin1String("filter:"))) {
        o.filterFile = scope.mid(7);
        if (o.filterFile.isEmpty())
            return Status::Error("--scope filter: needs a filter file");
    } else if (scope != QLatin1String("all")) {
        return Status::Error("--scope is all or filter:FILE.FLT");
    }
    return o;
}

Status printReportToPdf(ReportJob& job, const QString& pdf, QTextStream* progress) {
    print::TReportPrinter printer;
    printer.OutputFile = pdf;
    Unstoppable control;
    printer.OnBeforePrint = [&job](print::TBaseReport& r) { job.beforePrint(r); };
    printer.OnPrint = [&job, &control](print::TBaseReport& r) { job.print(r, control); };
    int shown = 0;
    if (progress) {
        printer.StatusLabel = [&printer, progress, &shown](const QString&) {
            if (printer.CurrentPage() > shown && printer.CurrentPage() % 100 == 1) {
                shown = printer.CurrentPage();
                *progress << "Printing page " << shown << Qt::endl;
            }
        };
    }
    try {
        if (!printer.Execute())
            return Status::Error(QStringLiteral("The report could not be written to %1").arg(pdf).toStdString());
    } catch (const std::exception& e) {
        return Status::Error(e.what());
    }
    if (progress)
        *progress << "Done: " << printer.CurrentPage() << (printer.CurrentPage() == 1 ? " page" : " pages")
                  << " written to " << QDir::toNativeSeparators(pdf) << Qt::endl;
    return Status::Ok();
}

int runReportBatch(const ReportBatchOptions& o, QTextStream& err) {
    if (!o.home.isEmpty())
        setProgramDirectory(withTrailingSeparator(QDir(o.home).absolutePath()));
    if (ProgramDirectory().isEmpty())
        return fail(err, QStringLiteral("--home DIR is needed"));

    // Nobody is there to name the file, so the PDF printer writes where --pdf says.
    print::PrinterDevice::shared().SelectPrinter(QString::fromLatin1(print::PrinterDevice::kPdfPrinter));
    ProfileFile settings = settingsFile();
    const QString tagId = misc_settings::loadTagId(settings);
    Dataset table;
    defineAddressFields(table);
    table.setCalcFields([&tagId](const RowReader& row, QHash<QString, QVariant>& out) {
        addressCalcFields(row, tagId, true, out);
    });
    SetExtraFields(table, true);
    const QString path = o.table.isEmpty() ? homePath(QStringLiteral("DATA/add0001.DBF")) : o.table;
    QString why;
    if (!OpenTableFile(path, table, &why))
        return fail(err, QStringLiteral("Unable to open %1%2").arg(path, why.isEmpty() ? QString() : ": " + why));

    // The order the main window opens a table in; user-defined reports keep it.
    table.setOrderByName(QStringLiteral("LNAME"));
    ReportScope scope;
    QString condition = QStringLiteral("!ISDEL");
    if (!o.filterFile.isEmpty()) {
        engine::Result<QString> filter = filterCondition(o.filterFile, tagId);
        if (!filter)
            return fail(err, QString::fromStdString(filter.message()));
        condition = *filter;
        scope.choice = ReportScope::Choice::MatchingFilter;
    }
    if (!table.setQuery(condition))
        return fail(err, QStringLiteral("The filter cannot be used: %1").arg(table.lastError()));
    table.first();

    if (o.builtIn > 0) {
        const BuiltInReport& report = builtInReports()[size_t(o.builtIn - 1)];
        BuiltInReportOptions options;
        options.report = o.builtIn - 1;
        options.title = o.title.isEmpty() ? QStringLiteral("Report %1").arg(o.builtIn) : o.title;
        options.printMemo = o.memo;
        options.printCodes = o.codes;
        ReportRun run(table, scope, {report.orderTag, report.skipsBelowZero});
        if (Status st = run.start(); !st)
            return fail(err, QString::fromStdString(st.message()));
        if (const QString leftOut = leftOutMessage(run.leftOut(), report.keyName); !leftOut.isEmpty())
            err << "qorvel: " << leftOut << Qt::endl;
        BuiltInReportJob job(table, options);
        if (Status st = printReportToPdf(job, o.pdf, &err); !st)
            return fail(err, QString::fromStdString(st.message()));
        return 0;
    }

    Dataset reportTable;
    ReportCatalog catalog(reportTable);
    if (!catalog.open())
        return fail(err, QStringLiteral("Unable to Open or Create REPORT.DBF"));
    if (!catalog.find(o.report))
        return fail(err, QStringLiteral("There is no report \"%1\" in REPORT.DBF").arg(o.report));
    ReportBands bands;
    layout::LayoutReadNotes notes;
    if (Status st = bands.load(ReportCatalog::layoutPath(catalog.current().fileName), &notes); !st)
        return fail(err, QString::fromStdString(st.message()));
    if (!notes.empty())
        err << "qorvel: " << notes.message() << Qt::endl;
    print::TReportPrinter paper;
    setPaperFromReport(paper, bands.settings);
    if (Status st = checkBandsFit(bands.settings, print::PrinterDevice::shared().sheetInches().height()); !st)
        return fail(err, QString::fromStdString(st.message()));
    ReportRun run(table, scope, {});
    if (Status st = run.start(); !st)
        return fail(err, QString::fromStdString(st.message()));
    UserDefinedReportJob job(table, bands, false);
    if (Status st = printReportToPdf(job, o.pdf, &err); !st)
        return fail(err, QString::fromStdString(st.message()));
    return 0;
}

int printReportsCommand(const QStringList& args, QTextStream& err) {
    engine::Result<ReportBatchOptions> options = parseReportBatchArguments(args);
    if (!options) {
        err << "qorvel: " << QString::fromStdString(options.message()) << Qt::endl << reportBatchUsage() << Qt::endl;
        return 2;
    }
    return runReportBatch(*options, err);
}

}  // namespace qorvel::reports
