#pragma once

#include "layout/data_panel.h"
#include "layout/element_types.h"

namespace qorvel::layout {
class TGGraphicControl;
}

namespace qorvel::envelopes {

// The printer's page as the design window shows it over the envelope: the strips the
// printer cannot reach and the page size, in layout pixels (96 to the inch, truncated).
struct PrinterMetricsPixels {
    int unprintableLeft = 0, unprintableTop = 0, unprintableRight = 0, unprintableBottom = 0;
    int pageWidth = 0, pageHeight = 0;
};

// The envelope design surface: the tools of envelopeTools() create its elements, and
// it can show the printer's printable area and the postal automation template over
// the envelope. Constructing one registers the element classes an envelope layout may
// hold.
class TEnvelopePanel : public layout::TGDataPanel {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TLPanelState PanelState READ PanelState WRITE SetPanelState)

public:
    explicit TEnvelopePanel(QWidget* parent = nullptr);

    layout::TLPanelState PanelState() const { return state_; }
    // Pointing for psPointing, a drawing tool (and the drag cursor) otherwise; a state
    // the surface has no tool for selects pointing.
    void SetPanelState(layout::TLPanelState state);

    void CreateElement(const QRect& rect) override;
    // Creates the element of a tool at a rectangle (batch layouts are made this way);
    // nullptr for pointing or a tool the surface does not have.
    layout::TGGraphicControl* CreateElementOf(layout::TLPanelState tool, const QRect& rect);

    bool ShowPrinterMargins() const { return showMargins_; }
    void SetShowPrinterMargins(bool on);
    bool ShowTemplate() const { return showTemplate_; }
    void SetShowTemplate(bool on);
    const PrinterMetricsPixels& PrinterMetrics() const { return metrics_; }
    void SetPrinterMetrics(const PrinterMetricsPixels& metrics);

    // The template's four areas at the current zoom, with their captions, in the
    // order they are painted.
    struct TemplateArea {
        QString caption;
        QRect rect;
    };
    QList<TemplateArea> TemplateAreas() const;
    // The printable area's frame at the current zoom.
    QRect PrinterMarginFrame() const;

signals:
    // A drawing tool made its element and the selection tool is active again.
    void ToolFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::TLPanelState state_ = layout::psPointing;
    bool showMargins_ = false, showTemplate_ = false;
    PrinterMetricsPixels metrics_;
};

}  // namespace qorvel::envelopes
