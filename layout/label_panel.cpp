#include "layout/label_panel.h"

#include "layout/element_classes.h"
#include "layout/tool_elements.h"

namespace qorvel::layout {

TGLabelPanel::TGLabelPanel(QWidget* parent) : TGDataPanel(parent) { RegisterElementClasses(LabelSurfaceClasses()); }

void TGLabelPanel::SetPanelState(TLPanelState state) {
    state_ = state;
    SetPointing(state == psPointing);
    if (state == psPointing)
        unsetCursor();
    else
        setCursor(Qt::DragMoveCursor);
}

void TGLabelPanel::CreateElement(const QRect& rect) { CreateElementOf(state_, rect); }

TGGraphicControl* TGLabelPanel::CreateElementOf(TLPanelState tool, const QRect& band) {
    // A label carries no facing mark: that is for envelopes.
    if (tool == psFIMBarCode)
        return nullptr;
    return CreateToolElement(*this, tool, NewElementRect(band));
}

}  // namespace qorvel::layout
