#pragma once

#include "engine/status.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace qorvel::reports {

// `qorvel print reports --home DIR (--builtin N | --report "DESCRIPTION") [--table FILE]
//  [--scope all|filter:FILE.FLT] [--title TEXT] [--memo] [--codes] --pdf OUT.pdf`
//
// ADAPTER until the shared batch options and the subcommand routing arrive: this
// parses its own options and opens the table itself; afterwards only the report part
// (choosing the report, the run, the job) stays here.
struct ReportBatchOptions {
    QString home;
    int builtIn = 0;     // 1..4 in list order; 0 with --report
    QString report;      // a user-defined report's description
    QString table;       // empty: DATA/add0001.DBF
    QString filterFile;  // empty: all records
    QString title;       // empty: "Report " + N
    bool memo = false, codes = false;
    QString pdf;
};

// An error names the wrong or missing argument.
engine::Result<ReportBatchOptions> parseReportBatchArguments(const QStringList& args);
QString reportBatchUsage();

// Prints the report into the PDF file, with progress and what the user must know on
// `err`. The exit status: 0 printed, 1 failed (said on err), 2 wrong arguments.
// Runs a report job into a PDF file on the selected printer (the PDF printer writes it
// where `pdf` says), telling every hundredth page and the end on `progress` if given.
class ReportJob;
engine::Status printReportToPdf(ReportJob& job, const QString& pdf, QTextStream* progress = nullptr);

int runReportBatch(const ReportBatchOptions& options, QTextStream& err);
int printReportsCommand(const QStringList& args, QTextStream& err);

}  // namespace qorvel::reports
