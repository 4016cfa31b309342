#include "wings.h"

#include "data/wing_registry.h"
#include "reports/reports_wing.h"
#include "utilities/wing.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::reports::registerWing(wings);
    qorvel::utilities::registerWing(wings);
}
