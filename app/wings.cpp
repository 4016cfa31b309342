#include "wings.h"

#include "data/wing_registry.h"
#include "envelopes/envelope_wing.h"
#include "labels/label_wing.h"
#include "layout/barcode_batch.h"
#include "letters/letters_wing.h"
#include "reports/counts_wing.h"
#include "reports/reports_wing.h"
#include "utilities/import_export_wing.h"
#include "utilities/maintenance_commands.h"

void registerWings(qorvel::WingRegistry& wings) {
    // Each wing adds its line here.
    qorvel::labels::registerWing(wings);
    qorvel::envelopes::registerWing(wings);
    qorvel::letters::registerWing(wings);
    qorvel::reports::registerWing(wings);
    qorvel::reports::registerCountsWing(wings);
    qorvel::maintenance::registerWing(wings);
    qorvel::utilities::registerImportExportWing(wings);
    qorvel::layout::registerBarcodeCommands(wings);
}
