#include "wings.h"

#include "data/wing_registry.h"
#include "letters/letters_wing.h"
#include "reports/reports_wing.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::letters::registerWing(wings);
    qorvel::reports::registerWing(wings);
}
