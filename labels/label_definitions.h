#pragma once

#include "data/status.h"

#include <QString>

namespace qorvel {
class Dataset;
}
namespace qorvel::layout {
class TGBasePanel;
}

namespace qorvel::labels {

struct LabelDefinition;

// The first "BIN" + five digits + ".L" name from BIN00001.L to BIN99999.L that no file
// in the folder has; "BIN00000.L" when all are taken.
QString nextLayoutFileName(const QString& folder);
// sysdata/ + a layout file name.
QString layoutFilePath(const QString& fileName);

// The definitions in LABEL.DBF, each with its layout file in sysdata/. The table is
// the set-up window's (opened with OpenLabelTable, deleted records hidden); each call
// acts on its current record and leaves the table on the definition it made.

// Adds a definition with the surface's elements as its layout, under the next free
// layout file name (set into the definition). A layout that cannot be written adds
// nothing.
Status addDefinition(Dataset& labels, LabelDefinition& definition, layout::TGBasePanel& surface);

// Stores the definition into the current record; its layout file stays as it is.
Status updateDefinition(Dataset& labels, const LabelDefinition& definition);

// Copies the current definition as "Clone of :" + its description, with a copy of its
// layout read through the surface. A missing layout file gives the message of
// kLayoutFileRemoved and changes nothing; so does a layout that cannot be read.
Status cloneDefinition(Dataset& labels, layout::TGBasePanel& surface);

// Marks the current definition deleted (it leaves the list) and removes its layout file.
Status deleteDefinition(Dataset& labels);

}  // namespace qorvel::labels
