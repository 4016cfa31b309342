#include "wings.h"

#include "data/wing_registry.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here, e.g. labels::registerWing(wings);
    (void)wings;
}
