#include "utilities/import_export_wing.h"

#include "data/dialog_service.h"
#include "data/wing_registry.h"
#include "utilities/ascii_import_window.h"
#include "utilities/batch_commands.h"
#include "utilities/copy_out_window.h"
#include "utilities/dbf_import_window.h"
#include "utilities/import_older_window.h"

namespace qorvel::utilities {

namespace {

// The entry that shows a window made from the borrowed table.
template <typename Window, typename... Extra>
WingRegistry::Entry show(Extra... extra) {
    return [=](BorrowedTable& borrowed, QWidget* parent) {
        Window window(borrowed, extra..., parent);
        dialogs().showWindow(window);
    };
}

}  // namespace

void registerImportExportWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::AsciiImport, show<TAsciiImport>());
    wings.addEntry(LaunchCommand::DbfImport, show<TDBFImport>());
    wings.addEntry(LaunchCommand::Import1xDbf, show<TImportOlder>(OlderVersion::V1));
    wings.addEntry(LaunchCommand::Import2xDbf, show<TImportOlder>(OlderVersion::V2));
    wings.addEntry(LaunchCommand::Export, show<TCopyOut>());
    wings.addSubcommand(importSubcommand());
    wings.addSubcommand(exportSubcommand());
}

}  // namespace qorvel::utilities
