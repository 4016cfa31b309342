#pragma once

#include "data/status.h"

#include <QSet>
#include <QString>

namespace qorvel {
class Dataset;
}
namespace qorvel::layout {
class TGBasePanel;
}

namespace qorvel::envelopes {

struct EnvelopeDefinition;

inline const QString kEnvelopeLayoutRemoved =
    QStringLiteral("Envelope definition file has been removed from the sysdata directory");

// The first "BIN" + five digits + ".E" name from BIN00001.E to BIN99999.E that no file
// in the folder has and no name of `inUse` is (letter case ignored); "BIN00000.E"
// when all are taken.
QString NextEnvelopeBinaryName(const QString& folder, const QSet<QString>& inUse = {});
// sysdata/ + a layout file name.
QString envelopeLayoutPath(const QString& fileName);
// The layout file names the definitions of ENVELOPE.DBF name, upper-cased. A clone of a
// definition whose file had gone names a file that does not exist: its name is still
// taken.
QSet<QString> layoutNamesInUse(const Dataset& envelopes);
// The next free layout file name of the home's sysdata/ for this table; `released`
// (the name of a definition whose file has gone) counts as free.
QString nextLayoutName(const Dataset& envelopes, const QString& released = {});

// The definitions in ENVELOPE.DBF (deleted ones hidden), each with its layout file in
// sysdata/. Each call acts on the table's current record and leaves the table on the
// definition it made or changed.

// Stores the definition (appended when it is new, else into the current record) and
// the surface's elements as its layout file. A layout that cannot be written changes
// no record; a record that cannot be written leaves no new file.
Status saveEnvelopeDefinition(Dataset& envelopes, EnvelopeDefinition& definition, layout::TGBasePanel& surface);

// Appends "Clone of " + the current description with the same size and a copy of its
// layout file under the next free name (no copy when the file has gone).
Status cloneEnvelopeDefinition(Dataset& envelopes);

// Deletes the current definition and its layout file (kept while another definition
// still names it).
Status deleteEnvelopeDefinition(Dataset& envelopes);

}  // namespace qorvel::envelopes
