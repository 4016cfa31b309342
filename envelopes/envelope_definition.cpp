#include "envelopes/envelope_definition.h"

#include "data/dataset.h"
#include "envelopes/envelope_sizes.h"

namespace qorvel::envelopes {

void EnvelopeDefinition::setSize(int code) {
    sizeCode = code;
    const QSizeF inches = envelopeInches(code);
    width = inches.width();
    height = inches.height();
}

EnvelopeDefinition ReadEnvelopeSetup(const Dataset& t) {
    EnvelopeDefinition d;
    d.description = t.text(QStringLiteral("DESCRIPT")).left(EnvelopeDefinition::kDescriptionLength);
    bool ok = false;
    const int code = t.text(QStringLiteral("NUMBER")).trimmed().toInt(&ok);
    d.setSize(ok ? code : 0);
    d.layoutFile = t.text(QStringLiteral("BINARY")).trimmed();
    return d;
}

bool WriteEnvelopeSetup(const EnvelopeDefinition& d, Dataset& t) {
    return t.setText(QStringLiteral("DESCRIPT"), d.description.left(EnvelopeDefinition::kDescriptionLength)) &&
           t.setText(QStringLiteral("NUMBER"), QString::number(d.sizeCode)) &&
           t.setText(QStringLiteral("BINARY"), d.layoutFile);
}

}  // namespace qorvel::envelopes
