#pragma once

#include "utilities/dbf_source.h"
#include "utilities/import_frame.h"

#include <QString>

namespace qorvel {

// The tables of the program's two earlier versions, recognised by their field lists.
enum class OlderVersion { V1, V2 };

// "Import Qorvel 1.x DBF" or "Import Qorvel 2.x DBF".
QString olderImportCaption(OlderVersion version);

// Which earlier version's table the source is (2.x first), if any.
std::optional<OlderVersion> recogniseOlderTable(const DbfSource& source);

// Empty when the source has every field of that version's table, else
// path + " does not appear to be a Qorvel 2.x DBF" (or 1.x).
QString olderTableProblem(const DbfSource& source, OlderVersion version, const QString& path);

// Copies each record that is not deleted by the version's fixed plan: the common fields
// by name; for 2.x also the codes, second street and phone, user fields, the deletion
// flag and the date as they are; for 1.x the notes into the codes and the date converted
// to the stored form. The memo is saved as the record editor saves it; records arrive
// untagged. The tags are rebuilt in every case.
ImportOutcome runOlderImport(Dataset& destination, DbfSource& source, OlderVersion version,
                             const RunFeedback& feedback);

}  // namespace qorvel
