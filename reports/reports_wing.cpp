#include "reports/reports_wing.h"

#include "data/wing_registry.h"
#include "reports/report_batch.h"
#include "reports/report_setup.h"

namespace qorvel::reports {

void registerWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::Reports, showReportSetup);
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("reports")},
                         kReportBatchArguments,
                         QStringLiteral("prints a built-in or user-defined report"),
                         true,
                         printReports});
}

}  // namespace qorvel::reports
