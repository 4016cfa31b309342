#pragma once

#include <QString>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::reports {

// What both report printers set before a job: inches, half-inch margins, lines 120 %
// of the font size, the job's title and the status text "Printing Page n".
void setUpReportCanvas(print::TBaseReport& report, const QString& title);

}  // namespace qorvel::reports
