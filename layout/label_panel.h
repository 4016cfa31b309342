#pragma once

#include "layout/data_panel.h"
#include "layout/element_types.h"

namespace qorvel::layout {

class TGGraphicControl;

// The design surface of mailing labels. Its drawing tools create every element kind
// a label can hold; constructing one registers those kinds for reading layouts.
class TGLabelPanel : public TGDataPanel {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TLPanelState PanelState READ PanelState WRITE SetPanelState)

public:
    explicit TGLabelPanel(QWidget* parent = nullptr);

    TLPanelState PanelState() const { return state_; }
    // Pointing for psPointing, a drawing tool (and the drag cursor) otherwise.
    void SetPanelState(TLPanelState state);

    // Creates the element of the active tool in a rectangle dragged on the surface.
    void CreateElement(const QRect& rect) override;
    // Creates the element of a tool at a rectangle (the design screen places the
    // first address block this way); nullptr for psPointing.
    TGGraphicControl* CreateElementOf(TLPanelState tool, const QRect& rect);

private:
    TLPanelState state_ = psPointing;
};

}  // namespace qorvel::layout
