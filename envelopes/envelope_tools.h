#pragma once

#include "layout/element_types.h"

#include <vector>

struct QMetaObject;

namespace qorvel::envelopes {

// A drawing tool of the envelope surface: the state it sets, its button's object name
// and hint, and the element class it makes (none for the selection tool). The design
// window shows one button per entry, in this order; a new element kind for envelopes
// is one more entry here and its class in the surface's class list.
struct EnvelopeTool {
    layout::TLPanelState state;
    const char* name;  // "TextTool"
    const char* hint;  // "Text tool"
    const QMetaObject* makes;
};

const std::vector<EnvelopeTool>& envelopeTools();
// nullptr when the surface has no tool for that state.
const EnvelopeTool* envelopeTool(layout::TLPanelState state);

}  // namespace qorvel::envelopes
