#include "envelopes/envelope_panel.h"

#include "envelopes/envelope_tools.h"
#include "layout/element_classes.h"
#include "layout/tool_elements.h"
#include "print/units.h"

#include <QPainter>
#include <QPaintEvent>

namespace qorvel::envelopes {

using namespace layout;

TEnvelopePanel::TEnvelopePanel(QWidget* parent) : TGDataPanel(parent) {
    RegisterElementClasses(EnvelopeSurfaceClasses());
    // An envelope is a plain rectangle, not a label's rounded outline.
    SetShape(lsRectangle);
}

void TEnvelopePanel::SetPanelState(TLPanelState state) {
    state_ = envelopeTool(state) ? state : psPointing;
    SetPointing(state_ == psPointing);
    if (state_ == psPointing)
        unsetCursor();
    else
        setCursor(Qt::DragMoveCursor);
}

void TEnvelopePanel::CreateElement(const QRect& rect) {
    if (state_ == psPointing)
        return;
    CreateElementOf(state_, rect);
    SetPanelState(psPointing);
    emit ToolFinished();
}

TGGraphicControl* TEnvelopePanel::CreateElementOf(TLPanelState tool, const QRect& band) {
    if (tool == psPointing || !envelopeTool(tool))
        return nullptr;
    return CreateToolElement(*this, tool, NewElementRect(band));
}

void TEnvelopePanel::SetShowPrinterMargins(bool on) {
    showMargins_ = on;
    update();
}

void TEnvelopePanel::SetShowTemplate(bool on) {
    showTemplate_ = on;
    update();
}

void TEnvelopePanel::SetPrinterMetrics(const PrinterMetricsPixels& metrics) {
    metrics_ = metrics;
    update();
}

QRect TEnvelopePanel::PrinterMarginFrame() const {
    const double s = Scale();
    const auto at = [s](int pixels) { return int(pixels * s); };
    return QRect(QPoint(at(metrics_.unprintableLeft), at(metrics_.unprintableTop)),
                 QPoint(at(metrics_.pageWidth - metrics_.unprintableRight),
                        at(metrics_.pageHeight - metrics_.unprintableBottom)));
}

QList<TEnvelopePanel::TemplateArea> TEnvelopePanel::TemplateAreas() const {
    const double perInch = units::kLayoutPixelsPerInch * Scale();
    const double w = width() / perInch, h = height() / perInch;  // inches
    const auto px = [perInch](double inches) { return int(inches * perInch); };
    const auto area = [&](const char* caption, QPoint from, QPoint to) {
        return TemplateArea{QLatin1String(caption), QRect(from, to)};
    };
    // A #10 has its address area from half an inch in; a wide envelope keeps it within
    // the 9.75 inches a sorter reads from the right edge.
    const double addressLeft = w >= 10.25 ? w - 9.75 : 0.5;
    return {
        area("[Return Address Area]", QPoint(1, 1), QPoint(px(w / 2), px(std::min(h - 2.75, h / 3)))),
        area("[Barcode Clear Zone]", QPoint(px(w - 4), px(h - 0.625)), QPoint(px(w - 0.5), height() - 1)),
        area("[Address Area]", QPoint(px(addressLeft), px(h - 2.75)), QPoint(px(w - 0.5), px(h - 0.625))),
        area("[FIM Area]", QPoint(px(w - 3), 1), QPoint(px(w - 2), px(0.625))),
    };
}

void TEnvelopePanel::paintEvent(QPaintEvent* event) {
    TGDataPanel::paintEvent(event);
    if (!showTemplate_ && !showMargins_)
        return;
    QPainter p(this);
    if (showTemplate_) {
        QFont caption(QStringLiteral("Arial"));
        caption.setPointSizeF(8 * double(Scale()));
        p.setFont(caption);
        for (const TemplateArea& a : TemplateAreas()) {
            p.setPen(Qt::gray);
            p.setBrush(QColor(239, 239, 239));
            p.drawRect(a.rect);
            p.setPen(Qt::black);
            p.drawText(a.rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, a.caption);
        }
    }
    if (showMargins_) {
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(PrinterMarginFrame());
    }
}

}  // namespace qorvel::envelopes
