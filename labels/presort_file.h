#pragma once

#include "data/status.h"

#include <QStringList>

namespace qorvel::labels {

// The presort file "PRESORT.PSL" in the program directory: the lines of a presort
// (ZipTally::packageLines), one per line, each ended by CR LF, in Windows-1252. A
// line holding "**" starts a package; any other line is a ZIP key.
QString presortFilePath();

// Replaces the file whole (a failed write leaves the old one).
Status writePresortFile(const QString& path, const QStringList& lines);
// The lines of the file; a missing file has none.
Result<QStringList> readPresortFile(const QString& path);

inline bool isPackageHeader(const QString& line) { return line.contains(QLatin1String("**")); }

}  // namespace qorvel::labels
