#include "reports/report_batch.h"

#include "data/batch_run.h"
#include "data/borrowed_table.h"
#include "data/dataset.h"
#include "layout/layout_filer.h"
#include "print/batch_print.h"
#include "print/printer_device.h"
#include "reports/built_in_reports.h"
#include "reports/report_catalog.h"
#include "reports/report_layout_file.h"
#include "reports/report_run.h"
#include "reports/user_defined_report.h"

namespace qorvel::reports {

Result<ReportBatchOptions> parseReportBatchArguments(const QStringList& args) {
    const auto given = parseOwnArguments(args, QStringLiteral("print reports"),
                                         {QStringLiteral("--builtin"), QStringLiteral("--report"), QStringLiteral("--title")},
                                         {QStringLiteral("--memo"), QStringLiteral("--codes")});
    if (!given)
        return given.status();
    ReportBatchOptions o;
    if (given->contains(QStringLiteral("--builtin"))) {
        bool ok = false;
        o.builtIn = given->value(QStringLiteral("--builtin")).toInt(&ok);
        if (!ok || o.builtIn < 1 || o.builtIn > 4)
            return Status::Error(QStringLiteral("--builtin takes a number from 1 to 4"));
    }
    o.report = given->value(QStringLiteral("--report"));
    o.title = given->value(QStringLiteral("--title"));
    o.memo = given->contains(QStringLiteral("--memo"));
    o.codes = given->contains(QStringLiteral("--codes"));
    if ((o.builtIn > 0) == !o.report.isEmpty())
        return Status::Error(QStringLiteral("give one of --builtin N and --report DESCRIPTION"));
    return o;
}

namespace {

int printBuiltIn(BatchRun& run, Dataset& table, const ReportBatchOptions& o) {
    const BuiltInReport& report = builtInReports()[size_t(o.builtIn - 1)];
    BuiltInReportOptions options;
    options.report = o.builtIn - 1;
    options.title = o.title.isEmpty() ? QStringLiteral("Report %1").arg(o.builtIn) : o.title;
    options.printMemo = o.memo;
    options.printCodes = o.codes;
    ReportRun walk(table, run.options().scope, {report.orderTag, report.skipsBelowZero});
    if (Status st = walk.start(); !st)
        return run.fail(st.message());
    if (const QString leftOut = leftOutMessage(walk.leftOut(), report.keyName); !leftOut.isEmpty())
        run.finish(QStringLiteral("qorvel: ") + leftOut);
    BuiltInReportJob job(table, options);
    if (Status printed = print::printInBatch(job, run, print::PrinterDevice::shared()); !printed)
        return run.fail(printed.message().isEmpty() ? QStringLiteral("The report was not printed.") : printed.message());
    run.finish(QStringLiteral("Printed built-in report %1.").arg(o.builtIn));
    return 0;
}

int printUserDefined(BatchRun& run, Dataset& table, const QString& description) {
    Dataset reports;
    ReportCatalog catalog(reports);
    if (Status opened = catalog.open(); !opened)
        return run.fail(opened.message());
    if (!catalog.find(description))
        return run.fail(QStringLiteral("There is no report \"%1\" in REPORT.DBF").arg(description));
    ReportBands bands;
    layout::LayoutReadNotes notes;
    if (Status loaded = bands.load(ReportCatalog::layoutPath(catalog.current().fileName), &notes); !loaded)
        return run.fail(loaded.message());
    if (!notes.empty())
        run.finish(QStringLiteral("qorvel: ") + notes.message());
    ReportRun walk(table, run.options().scope, {});
    if (Status st = walk.start(); !st)
        return run.fail(st.message());
    // The job sets the paper of the report's page, and refuses bands that cannot fit it.
    UserDefinedReportJob job(table, bands, false);
    if (Status printed = print::printInBatch(job, run, print::PrinterDevice::shared()); !printed)
        return run.fail(printed.message().isEmpty() ? QStringLiteral("The report was not printed.") : printed.message());
    run.finish(QStringLiteral("Printed \"%1\".").arg(catalog.current().description));
    return 0;
}

}  // namespace

int printReports(BatchRun& run) {
    const Result<ReportBatchOptions> options = parseReportBatchArguments(run.arguments());
    if (!options) {
        return run.misuse(options.message() + QStringLiteral("\nusage: qorvel print reports ") + kReportBatchArguments);
    }
    BorrowedTable borrowed(run.list(), LaunchCommand::Reports);
    if (!borrowed)
        return run.fail(borrowed.status().message().isEmpty() ? QStringLiteral("The address table has no records.")
                                                              : borrowed.status().message());
    if (options->builtIn > 0)
        return printBuiltIn(run, borrowed.table(), *options);
    return printUserDefined(run, borrowed.table(), options->report);
}

}  // namespace qorvel::reports
