#pragma once

#include <QStringList>

namespace qorvel {

// Moves a memo file and an index that lie beside a table name without their table
// out of the way of a new table of that name (NAME.FPT becomes NAME.FPT.old, or
// NAME.FPT.old2 and so on), so that creating it neither overwrites the one nor
// adopts the other. Returns the names the files have now.
QStringList moveAsideLeftovers(const QString& tablePath);

}  // namespace qorvel
