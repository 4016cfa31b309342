#pragma once

#include "data/record_scope.h"
#include "print/print_driver_window.h"
#include "reports/built_in_reports.h"

class QWidget;

namespace qorvel::reports {

using RunMode = print::PrintDriverWindow::Mode;

// One print or preview run from the reports window: the table set up for the run,
// what the user must know told first (a start outside the scope, records left out),
// the status window, then for a preview the pages in "Preview Report" at page width;
// the table as it was afterwards. `dialogCanvas` is the canvas whose print dialog was
// answered: the run prints on its device, and its page range carries over.
void DoPrintBuiltIns(Dataset& table, const RecordScope& scope, const BuiltInReportOptions& options, RunMode mode,
                     print::TBaseReport& dialogCanvas, QWidget* parent);

// The same for a user-defined report whose layout file is at `layoutPath`. A missing
// or damaged file, or bands that cannot fit the page, are said and nothing prints.
void DoPrintUserDefined(Dataset& table, const RecordScope& scope, const QString& layoutPath, bool oneRecordPerPage,
                        RunMode mode, print::TBaseReport& dialogCanvas, QWidget* parent);

}  // namespace qorvel::reports
