#pragma once

#include "layout/data_panel.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvel::layout {
class TGGraphicControl;
}

namespace qorvel::reports {

// The drawing tool of a band, in the order of its values 0..11.
enum TRPanelState {
    psPointing, psLabel, psDataLabel, psMultiLineDataLabel, psLine, psImage, psDateTime, psPageNumber,
    psSymbolLabel, psRectangle, psEllipse, psRoundRectangle
};

// Which band of a report a surface is.
enum TRPanelKind { rpkHeader, rpkDetail, rpkMemo, rpkFooter };

// Whether a tool may create its element on a band: nullopt when it may, else the
// message the user is shown. Text, lines, symbols and shapes go anywhere; data
// fields only on the detail band, the memo field only on the memo band, pictures
// only on the header, dates and page numbers on the header or footer.
std::optional<QString> BandRefusal(TRPanelState tool, TRPanelKind kind);

// One band of a user-defined report: a data-bound design surface of a band kind that
// reads and creates the nine element classes of report bands. The report designer
// shows three of them; the report printer loads a report's layout file into three
// that are never shown. Constructing one registers the band classes for reading.
class TReportPanel : public layout::TGDataPanel {
    Q_OBJECT

public:
    explicit TReportPanel(TRPanelKind kind = rpkDetail, QWidget* parent = nullptr);

    TRPanelKind PAnelKind() const { return kind_; }
    void SetPAnelKind(TRPanelKind kind) { kind_ = kind; }
    TRPanelState PanelState() const { return state_; }
    // Pointing exactly for psPointing; a drawing tool shows the cross cursor.
    void SetPanelState(TRPanelState state);
    // A band that does not accept new elements answers a drawing tool with a beep.
    bool AcceptsNewElements() const { return accepts_; }
    void SetAcceptsNewElements(bool on) { accepts_ = on; }

    // Creates the element of the active tool in a rectangle dragged on the band.
    void CreateElement(const QRect& rect) override;
    // The same for a given tool; nullptr when nothing was created (pointing, a band
    // that accepts nothing, or a tool this band does not take).
    layout::TGGraphicControl* CreateElementOf(TRPanelState tool, const QRect& rect);

    void ElementMouseDown(layout::TGGraphicControl* element, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                          QPoint elementPos) override;

    // After its sizer made the band smaller: every element left wholly below the band
    // or wholly right of it moves back in, as far as it needs to show in full (an
    // element larger than the band keeps its top or left at 0).
    void PullElementsInside() override;
    // Before the band is saved: elements whose top lies more than 10 pixels below the
    // band, or whose left lies more than 10 pixels beyond it, are removed.
    void DropStrayElements() override;

    // How a refusal sounds (the program's bell); tests count it.
    std::function<void()> Beep;

signals:
    // After a mouse-down on one of the band's elements (the designer clears the
    // selection of the other bands).
    void ControlMouseDownEvent(layout::TGGraphicControl* element);

private:
    TRPanelKind kind_;
    TRPanelState state_ = psPointing;
    bool accepts_ = true;
};

}  // namespace qorvel::reports
