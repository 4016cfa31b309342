#include "reports/report_panel.h"

#include "data/dialog_service.h"
#include "layout/data_elements.h"
#include "layout/date_time_label.h"
#include "layout/element_classes.h"
#include "layout/image_element.h"
#include "layout/line_element.h"
#include "layout/plain_label.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"
#include "layout/selection_frame.h"
#include "ui/bell.h"

#include <algorithm>

namespace qorvel::reports {

using namespace layout;

std::optional<QString> BandRefusal(TRPanelState tool, TRPanelKind kind) {
    switch (tool) {
    case psDataLabel:
        if (kind != rpkDetail)
            return QStringLiteral("This object may only be used in the detail band");
        break;
    case psMultiLineDataLabel:
        if (kind != rpkMemo)
            return QStringLiteral("This object may only be used in the memo band");
        break;
    case psImage:
        if (kind != rpkHeader)
            return QStringLiteral("This object may only be used in the header band");
        break;
    case psDateTime:
    case psPageNumber:
        if (kind != rpkHeader && kind != rpkFooter)
            return QStringLiteral("This object may only be used in the header or footer bands");
        break;
    default: break;
    }
    return std::nullopt;
}

TReportPanel::TReportPanel(TRPanelKind kind, QWidget* parent) : TGDataPanel(parent), kind_(kind) {
    RegisterElementClasses(ReportBandClasses());
    Beep = [] { ringBell(); };
}

void TReportPanel::SetPanelState(TRPanelState state) {
    state_ = state;
    SetPointing(state == psPointing);
    if (state == psPointing)
        unsetCursor();
    else
        setCursor(Qt::CrossCursor);
}

void TReportPanel::CreateElement(const QRect& rect) { CreateElementOf(state_, rect); }

TGGraphicControl* TReportPanel::CreateElementOf(TRPanelState tool, const QRect& dragged) {
    if (tool == psPointing)
        return nullptr;
    if (!accepts_) {
        Beep();
        return nullptr;
    }
    if (const auto refusal = BandRefusal(tool, kind_)) {
        Beep();
        dialogs().information(*refusal);
        return nullptr;
    }
    const QRect r = NewElementRect(dragged);

    auto place = [&](TGGraphicControl* e) {
        AddElement(e, r);
        return e;
    };
    auto refreshAll = [this] {
        for (TGGraphicControl* e : Elements())
            e->RefreshData();
    };
    switch (tool) {
    case psPointing: return nullptr;
    case psLabel: {
        auto* e = new TGPLabel;
        e->Loaded();
        e->SetCaption(QStringLiteral("<text>"));
        e->SetFont(Font);
        return place(e);
    }
    case psDataLabel: {
        auto* e = new TGPDLabel;
        e->Loaded();
        e->SetDataFieldName(QStringLiteral("<field>"));
        e->SetFont(Font);
        place(e);
        refreshAll();
        return e;
    }
    case psMultiLineDataLabel: {
        auto* e = new TGDMultiLineLabel;
        e->Loaded();
        e->SetDataFieldName(QStringLiteral("Memo"));
        e->SetDataFieldDescript(QStringLiteral("MEMO"));
        e->SetFont(Font);
        place(e);
        refreshAll();
        return e;
    }
    case psLine: {
        auto* e = new TGLineShape;
        e->SetLineStyle(stHorizontal);
        e->Loaded();
        return place(e);
    }
    case psImage: {
        auto* e = new TGImage;
        e->Loaded();
        return place(e);
    }
    case psDateTime: {
        auto* e = new TGDateTimeLabel;
        e->Loaded();
        e->SetFont(Font);
        return place(e);
    }
    case psPageNumber: {
        auto* e = new TGPageNumberLabel;
        e->Loaded();
        e->SetFont(Font);
        return place(e);
    }
    case psSymbolLabel: {
        auto* e = new TGSymbolLabel;
        e->Loaded();
        return place(e);
    }
    case psRectangle:
    case psEllipse:
    case psRoundRectangle: {
        auto* e = new Trpshapes;
        e->SetShape(tool == psRectangle ? stRectangle : tool == psEllipse ? stEllipse : stRoundRect);
        e->Loaded();
        return place(e);
    }
    }
    return nullptr;
}

void TReportPanel::ElementMouseDown(TGGraphicControl* element, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                    QPoint elementPos) {
    TGDataPanel::ElementMouseDown(element, button, mods, elementPos);
    emit ControlMouseDownEvent(element);
}

void TReportPanel::PullElementsInside() {
    for (TGGraphicControl* e : Elements()) {
        if (e->Top() >= height())
            e->SetTop(std::max(0, height() - e->Height()));
        if (e->Left() >= width())
            e->SetLeft(std::max(0, width() - e->Width()));
    }
    RefitFrameLater();
}

void TReportPanel::DropStrayElements() {
    Frame()->ClearSelection();
    for (TGGraphicControl* e : Elements())
        if (e->Top() > height() + 10 || e->Left() > width() + 10)
            delete e;
}

}  // namespace qorvel::reports
