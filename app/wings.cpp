#include "wings.h"

#include "data/wing_registry.h"
#include "utilities/wing.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::utilities::registerWing(wings);
}
