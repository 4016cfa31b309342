#include "layout/label_panel.h"

#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/element_classes.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"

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
    const QRect r = NewElementRect(band);

    auto refreshAll = [this] {
        for (TGGraphicControl* e : Elements())
            e->RefreshData();
    };
    // The postal barcodes read the record's ZIP code and delivery address line.
    auto placeMailBarcode = [&](auto* e) {
        e->Loaded();
        e->SetZipCodeField(QStringLiteral("ZIP"));
        e->SetAddressField(QStringLiteral("STREET"));
        AddElement(e, r);
        refreshAll();
        return e;
    };
    TGGraphicControl* created = nullptr;
    switch (tool) {
    case psPointing: return nullptr;
    case psLabel: {
        auto* e = new TGPLabel;
        e->Loaded();
        e->SetCaption(QStringLiteral("<text>"));
        e->SetFont(Font);
        AddElement(e, r);
        e->TextCommand();
        e->GrowToText();
        created = e;
        break;
    }
    case psCounterLabel: {
        auto* e = new TGCounterLabel;
        e->Loaded();
        e->SetStartingnumber(1000);
        e->SetTextBefore(QString());
        e->SetTextAfter(QString());
        e->SetFont(Font);
        AddElement(e, r);
        e->GrowToText();
        created = e;
        break;
    }
    case psSymbolLabel: {
        auto* e = new TGSymbolLabel;
        e->Loaded();
        AddElement(e, r);
        e->SymbolSelectorCommand();
        created = e;
        break;
    }
    case psDataLabel: {
        auto* e = new TGPDLabel;
        e->Loaded();
        e->SetDataFieldName(QStringLiteral("<field>"));
        e->SetFont(Font);
        AddElement(e, r);
        e->FieldCommand();
        refreshAll();
        e->GrowToText();
        created = e;
        break;
    }
    case psMultiLineLabel: {
        auto* e = new TGMultiLineLabel;
        e->Loaded();
        e->SetFont(Font);
        AddElement(e, r);
        e->TextCommand();
        e->FitToText();
        created = e;
        break;
    }
    case psMultiLineDataLabel: {
        auto* e = new TGDMultiLineLabel;
        e->Loaded();
        e->SetDataFieldName(QStringLiteral("Memo"));
        e->SetDataFieldDescript(QStringLiteral("MEMO"));
        e->SetFont(Font);
        AddElement(e, r);
        refreshAll();
        created = e;
        break;
    }
    case psAddressLabel: {
        auto* e = new TGDMultiLineAddressLabel;
        e->Loaded();
        e->SetFont(Font);
        AddElement(e, r);
        refreshAll();
        e->FitToText();
        created = e;
        break;
    }
    case psRectangle:
    case psEllipse:
    case psRoundRectangle: {
        auto* e = new TGLabelShapes;
        e->SetShape(tool == psRectangle ? stRectangle : tool == psEllipse ? stEllipse : stRoundRect);
        e->Loaded();
        AddElement(e, r);
        created = e;
        break;
    }
    case psLine: {
        auto* e = new TGLineShape;
        e->SetLineStyle(stVertical);
        e->Loaded();
        AddElement(e, r);
        created = e;
        break;
    }
    case psImage: {
        auto* e = new TGImage;
        e->Loaded();
        AddElement(e, r);
        created = e;
        break;
    }
    case psPostNetBarCode:
        created = placeMailBarcode(new TGPostNetBarCode);
        break;
    case psIMBarCode:
        created = placeMailBarcode(new TGIMBarCode);
        break;
    }
    return created;
}

}  // namespace qorvel::layout
