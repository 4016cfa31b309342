#include "wings.h"

#include "data/wing_registry.h"
#include "reports/reports_wing.h"
#include "utilities/maintenance_commands.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::reports::registerWing(wings);
    qorvel::maintenance::registerWing(wings);
}
