#pragma once

#include "data/status.h"

#include <QString>
#include <QStringList>

namespace qorvel {
class BatchRun;
}

namespace qorvel::reports {

// `qorvel print reports (--builtin N | --report "DESCRIPTION") [--title TEXT] [--memo]
// [--codes]` with the options every subcommand takes (--home, --table, --scope, --pdf,
// --printer): a built-in report (N as the list numbers them) or a user-defined one
// found by its description, printed without a window.
struct ReportBatchOptions {
    int builtIn = 0;  // 1..4; 0 with --report
    QString report;   // a user-defined report's description
    QString title;    // empty: "Report " + N
    bool memo = false, codes = false;
};

inline const QString kReportBatchArguments =
    QStringLiteral("(--builtin N | --report DESCRIPTION) [--title TEXT] [--memo] [--codes]");

// An error names the wrong or missing argument.
Result<ReportBatchOptions> parseReportBatchArguments(const QStringList& args);

// Runs the subcommand: 0 printed, 1 failed (said on the terminal), 2 wrong arguments.
// Records a built-in report leaves out are said on the terminal before it prints.
int printReports(BatchRun& run);

}  // namespace qorvel::reports
