#pragma once

#include "layout/design_tool_bar.h"
#include "layout/element_types.h"

#include <vector>

struct QMetaObject;

namespace qorvel::envelopes {

// A drawing tool of the envelope surface: its tool-bar button (whose state is the
// surface's PanelState while it is active) and the element class it makes (none for
// the selection tool). The design screen shows one button per entry, in this order;
// a new element kind for envelopes is one more entry here, its class in the surface's
// class list and its creation in the shared tool elements.
struct EnvelopeTool {
    layout::DesignButton button;
    const QMetaObject* makes;

    layout::TLPanelState state() const { return static_cast<layout::TLPanelState>(button.state); }
};

const std::vector<EnvelopeTool>& envelopeTools();
// nullptr when the surface has no tool for that state.
const EnvelopeTool* envelopeTool(layout::TLPanelState state);

}  // namespace qorvel::envelopes
