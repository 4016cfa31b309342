#include "label_wing.h"

#include "data/borrowed_table.h"
#include "data/dialog_service.h"
#include "data/wing_registry.h"
#include "labels/label_batch.h"
#include "labels/label_setup_screen.h"

namespace qorvel::labels {

void showLabelSetup(BorrowedTable& borrowed, QWidget* parent) {
    TLabelSetupScreen window(borrowed.list(), parent);
    if (window.opened())
        dialogs().showWindow(window);
}

void registerWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::Labels, showLabelSetup);
    wings.addSubcommand({{QStringLiteral("labels"), QStringLiteral("list")},
                         {},
                         QStringLiteral("lists the label definitions"),
                         false,
                         listLabelDefinitions});
    wings.addSubcommand({{QStringLiteral("labels"), QStringLiteral("add")},
                         QStringLiteral("--name NAME --template TEXT [--barcode]"),
                         QStringLiteral("adds a label definition for stock of the catalogue"),
                         false,
                         addLabelDefinition});
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("labels")},
                         QStringLiteral("--definition NAME [--presort] [--skip LIST] [--copies N] [--serial-start N]"),
                         QStringLiteral("prints the labels of a definition"),
                         true,
                         printLabels});
}

}  // namespace qorvel::labels
