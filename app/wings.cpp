#include "wings.h"

#include "data/wing_registry.h"
#include "reports/counts_wing.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::reports::registerCountsWing(wings);
}
