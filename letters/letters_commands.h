#pragma once

namespace qorvel {
class WingRegistry;
}

// The letters' subcommands, run without a window:
//   qorvel letters list
//   qorvel letters add --name "NAME" --rtf FILE.rtf
//   qorvel print letters --letter "NAME" [--copies N]  (and the shared --table, --scope,
//                        --pdf, --printer)
namespace qorvel::letters {

void addLettersSubcommands(WingRegistry& wings);

}  // namespace qorvel::letters
