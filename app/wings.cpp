#include "wings.h"

#include "data/wing_registry.h"
#include "labels/label_wing.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::labels::registerWing(wings);
}
