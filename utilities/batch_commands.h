#pragma once

#include "data/wing_registry.h"

// The import and export without a window, as `qorvel import …` and `qorvel export …`:
// the same runs as the windows, on the table borrowed as the windows borrow it,
// progress and the final message on the terminal, a non-zero exit status with the
// reason on failure.
namespace qorvel {

// qorvel import SOURCE [--map "COL=FIELD,…"] [--header auto|yes|no] [--encoding auto|utf-8|cp1252]
WingRegistry::Subcommand importSubcommand();
// qorvel export [--order "SORT NAME"] [--header] [--overwrite] OUT.csv|OUT.dbf
WingRegistry::Subcommand exportSubcommand();

}  // namespace qorvel
