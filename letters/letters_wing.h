#pragma once

namespace qorvel {
class WingRegistry;
}

namespace qorvel::letters {

// The letters' entry ("Print Letters") and their subcommands (letters list, letters
// add, print letters).
void registerWing(WingRegistry& wings);

}  // namespace qorvel::letters
