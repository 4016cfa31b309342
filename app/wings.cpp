#include "wings.h"

#include "data/wing_registry.h"
#include "utilities/maintenance_commands.h"

void registerWings(qorvel::WingRegistry& wings) {
    qorvel::maintenance::registerWing(wings);
}
