#pragma once

namespace qorvel {
class WingRegistry;
}

namespace qorvel::utilities {

// The import and export menu commands and their `qorvel` subcommands.
void registerImportExportWing(WingRegistry& wings);

}  // namespace qorvel::utilities
