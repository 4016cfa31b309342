#include "layout/tool_elements.h"

#include "layout/base_panel.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"

namespace qorvel::layout {

TGGraphicControl* CreateToolElement(TGBasePanel& surface, TLPanelState tool, const QRect& r) {

    auto refreshAll = [&surface] {
        for (TGGraphicControl* e : surface.Elements())
            e->RefreshData();
    };
    // The postal barcodes read the record's ZIP code and delivery address line.
    auto placeMailBarcode = [&](auto* e) {
        e->Loaded();
        e->SetZipCodeField(QStringLiteral("ZIP"));
        e->SetAddressField(QStringLiteral("STREET"));
        surface.AddElement(e, r);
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
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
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
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
        e->GrowToText();
        created = e;
        break;
    }
    case psSymbolLabel: {
        auto* e = new TGSymbolLabel;
        e->Loaded();
        surface.AddElement(e, r);
        e->SymbolSelectorCommand();
        created = e;
        break;
    }
    case psDataLabel: {
        auto* e = new TGPDLabel;
        e->Loaded();
        e->SetDataFieldName(QStringLiteral("<field>"));
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
        e->FieldCommand();
        refreshAll();
        e->GrowToText();
        created = e;
        break;
    }
    case psMultiLineLabel: {
        auto* e = new TGMultiLineLabel;
        e->Loaded();
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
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
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
        refreshAll();
        created = e;
        break;
    }
    case psAddressLabel: {
        auto* e = new TGDMultiLineAddressLabel;
        e->Loaded();
        e->SetFont(surface.Font);
        surface.AddElement(e, r);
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
        surface.AddElement(e, r);
        created = e;
        break;
    }
    case psLine: {
        auto* e = new TGLineShape;
        e->SetLineStyle(stVertical);
        e->Loaded();
        surface.AddElement(e, r);
        created = e;
        break;
    }
    case psImage: {
        auto* e = new TGImage;
        e->Loaded();
        surface.AddElement(e, r);
        created = e;
        break;
    }
    case psFIMBarCode: {
        auto* e = new TGFIMBarCode;
        e->Loaded();
        surface.AddElement(e, r);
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
