#pragma once

#include "layout/element_types.h"

#include <optional>

namespace qorvel::envelopes {

class TEnvelopePanel;
struct EnvelopeDefinition;

// Sizes the surface to the envelope (96 pixels to the inch, rounded).
void sizeSurfaceToEnvelope(TEnvelopePanel& surface, const EnvelopeDefinition& definition);

// The layout `qorvel envelopes add` gives a definition: the record's address block
// (default properties) with its top-left corner at 45 % of the envelope's width and
// height, a POSTNET barcode 0.1 inch under it, and with `fim` a facing mark whose
// rightmost bar lies 2 inches from the right edge, its bars starting at the top edge.
void makeReadyLayout(TEnvelopePanel& surface, const EnvelopeDefinition& definition,
                     std::optional<layout::TFIMBarCodeType> fim);

}  // namespace qorvel::envelopes
