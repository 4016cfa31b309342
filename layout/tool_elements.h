#pragma once

#include "layout/element_types.h"

#include <QRect>

namespace qorvel::layout {

class TGBasePanel;
class TGGraphicControl;

// Makes the element a drawing tool stands for, in a rectangle of the surface (already
// sized as NewElementRect gives it), and adds it: text gets the surface font and opens
// its editor at once, data elements read the current record. nullptr for psPointing.
// Every surface kind creates its elements here, so a tool behaves alike on each.
TGGraphicControl* CreateToolElement(TGBasePanel& surface, TLPanelState tool, const QRect& rect);

}  // namespace qorvel::layout
