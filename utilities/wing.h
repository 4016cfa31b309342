#pragma once

namespace qorvel {
class WingRegistry;
}

namespace qorvel::utilities {

// The data maintenance utilities' menu commands and their `qorvel` subcommands.
void registerWing(WingRegistry& wings);

}  // namespace qorvel::utilities
