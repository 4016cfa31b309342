#include "reports/counts_wing.h"

#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/record_scope.h"
#include "data/wing_registry.h"
#include "print/batch_print.h"
#include "print/printer_device.h"
#include "reports/record_printout.h"
#include "reports/record_printout_window.h"
#include "reports/zip_count_window.h"
#include "reports/zip_counts.h"
#include "reports/zip_report.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace qorvel::reports {

namespace {


void showCountZipCodes(BorrowedTable& borrowed, QWidget* parent) {
    TCountZipCodes window(borrowed.table(), parent);
    window.exec();
}

void showPrintCurrentRecord(BorrowedTable& borrowed, QWidget* parent) {
    TPrintCurrentRecord window(borrowed.table(), parent);
    window.exec();
}

// Why a batch command could not borrow the table, in words.
QString refusal(const BorrowedTable& borrowed, BatchRun& run) {
    if (!borrowed.status().message().isEmpty())
        return borrowed.status().message();
    if (borrowed.refusal() == BorrowedTable::Refusal::NoRecords)
        return QStringLiteral("%1 has no records to print.").arg(run.list().fileName());
    return QStringLiteral("%1 cannot be printed from now.").arg(run.list().fileName());
}

// What was printed where, for the closing line.
QString destination(const BatchRun& run) {
    return run.options().pdf.isEmpty() ? QStringLiteral("on the printer")
                                       : QStringLiteral("into ") + QFileInfo(run.options().pdf).absoluteFilePath();
}

int printZipCounts(BatchRun& run) {
    if (!run.arguments().isEmpty()) {
        return run.misuse(QStringLiteral("print zip-counts takes no arguments of its own, not: ") + run.arguments().join(' '));
    }
    BorrowedTable borrowed(run.list(), LaunchCommand::ZipCounts);
    if (!borrowed)
        return run.fail(refusal(borrowed, run));
    QElapsedTimer shown;
    shown.start();
    auto counts = countZipCodes(borrowed.table(), [&](uint32_t recno, uint32_t) {
        // A line a quarter second at most: a log of a million records stays short.
        if (shown.elapsed() >= 250) {
            run.progress(QStringLiteral("Reading record %1").arg(recno));
            shown.restart();
        }
        return true;
    });
    if (!counts)
        return run.fail(counts.message());
    run.progress(QStringLiteral("Sorting Zip Codes..."));
    ZipReportJob job(counts->tallies.lines());
    if (Status printed = print::printInBatch(job, run, print::PrinterDevice::shared()); !printed)
        return run.fail(printed.message().isEmpty() ? QStringLiteral("The report was not printed.") : printed.message());
    run.finish(QStringLiteral("Counted %1 codes in %2 records; the report went %3.")
                   .arg(counts->tallies.size())
                   .arg(counts->records)
                   .arg(destination(run)));
    return 0;
}

// --fields "Last,First,..." (or --fields=...); every field without it.
Result<PrintoutChoices> fieldsArgument(const QStringList& args) {
    PrintoutChoices all;
    all.set();
    std::optional<QString> names;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QLatin1String("--fields="))) {
            names = arg.mid(9);
        } else if (arg == QLatin1String("--fields") && i + 1 < args.size()) {
            names = args[++i];
        } else if (arg == QLatin1String("--fields")) {
            return Status::Error(QStringLiteral("--fields needs a value: the fields' names, separated by commas"));
        } else {
            return Status::Error(QStringLiteral("print records takes --fields \"Last,First,...\", not ") + arg);
        }
    }
    if (!names)
        return all;
    auto chosen = parsePrintoutChoices(*names);
    if (chosen && chosen->none())
        return Status::Error(QStringLiteral("--fields names no field"));
    return chosen;
}

int printRecords(BatchRun& run) {
    const Result<PrintoutChoices> choices = fieldsArgument(run.arguments());
    if (!choices) {
        return run.misuse(choices.message());
    }
    BorrowedTable borrowed(run.list(), LaunchCommand::CurrentRecord);
    if (!borrowed)
        return run.fail(refusal(borrowed, run));
    ScopeWalk walk(run.list(), run.options().scope);
    if (Status started = walk.start(); !started)
        return run.fail(started.message());
    RecordPrintoutJob job(borrowed.table(), *choices, walk);
    if (Status printed = print::printInBatch(job, run, print::PrinterDevice::shared()); !printed)
        return run.fail(printed.message().isEmpty() ? QStringLiteral("The records were not printed.") : printed.message());
    run.finish(QStringLiteral("Printed %1 records %2.").arg(job.printed()).arg(destination(run)));
    return 0;
}

}  // namespace

void registerCountsWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::ZipCounts, showCountZipCodes);
    wings.addEntry(LaunchCommand::CurrentRecord, showPrintCurrentRecord);
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("zip-counts")},
                         {},
                         QStringLiteral("prints the ZIP code count report"),
                         true,
                         printZipCounts});
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("records")},
                         QStringLiteral("[--fields \"Last,First,...\"]"),
                         QStringLiteral("prints each record of the scope on pages of its own"),
                         true,
                         printRecords});
}

}  // namespace qorvel::reports
