#pragma once

namespace qorvel {
class WingRegistry;
}

// Every wing's entries and subcommands, registered into the program's registry: one
// line per wing in wings.cpp.
void registerWings(qorvel::WingRegistry& wings);
