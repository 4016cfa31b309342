#pragma once

#include <QString>

namespace qorvel {
class Dataset;
}

namespace qorvel::envelopes {

// One envelope definition as the envelope window holds it: its name, its size (code
// and inches from the size table) and the name of its layout file in sysdata/.
struct EnvelopeDefinition {
    QString description = QStringLiteral("Envelope #10");  // at most kDescriptionLength characters
    int sizeCode = 20;
    double width = 9.5, height = 4.125;  // inches; -1 for a code the table does not know
    QString layoutFile;                  // "BIN00001.E", no folder
    bool isNew = false;                  // from New until the design window returns

    static constexpr int kDescriptionLength = 50;

    // Takes a size code and its measurements from the size table.
    void setSize(int code);
};

// The current record of ENVELOPE.DBF as a definition.
EnvelopeDefinition ReadEnvelopeSetup(const Dataset& table);
// Stores description, size code and layout file name into the current record; the
// caller puts the table into edit or insert state and posts. False (the table's
// lastError()) when a value is refused.
bool WriteEnvelopeSetup(const EnvelopeDefinition& definition, Dataset& table);

}  // namespace qorvel::envelopes
