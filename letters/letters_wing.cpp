#include "letters/letters_wing.h"

#include "data/wing_registry.h"
#include "letters/letters_commands.h"
#include "letters/print_letters.h"

namespace qorvel::letters {

void registerWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::Letters, PrintLetters);
    addLettersSubcommands(wings);
}

}  // namespace qorvel::letters
