#pragma once

#include "data/status.h"

namespace qorvel::layout {
class TGLabelPanel;
}

namespace qorvel::labels {

struct LabelDefinition;

// The narrowest label a POSTNET barcode fits on, inches.
inline constexpr double kPostNetMinimumLabelWidth = 2.85;

// Sizes the surface to one label of the definition (96 pixels to the inch).
void sizeSurfaceToLabel(layout::TGLabelPanel& surface, const LabelDefinition& definition);

// The layout a new definition starts with: the surface sized to the label and one
// address block covering it, 5 pixels in from every edge. With `barcode` the block
// leaves room at the bottom for a POSTNET barcode of the record's ZIP code; a label
// narrower than kPostNetMinimumLabelWidth is refused with the message the design
// screen gives, and the surface is left empty.
Status makeDefaultLayout(layout::TGLabelPanel& surface, const LabelDefinition& definition, bool barcode);

}  // namespace qorvel::labels
