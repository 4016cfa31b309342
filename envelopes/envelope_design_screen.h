#pragma once

#include "data/default_font.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace qorvel {
class Dataset;
}
namespace qorvel::layout {
class DatasetRecordSource;
class DesignArea;
class DesignToolBar;
class ZoomControl;
}  // namespace qorvel::layout

namespace qorvel::envelopes {

class TEnvelopePanel;

// "Envelope Design Screen": the envelope's layout on a surface of the envelope's size,
// with a tool per element kind (the facing mark among them), grid, zoom, field names
// or values, record buttons, the default font, "Change Size", and the printer's
// printable area and the postal automation template shown over the envelope. The
// envelope window loads the layout into surface() and sets the description and size
// before showing it; after Save it takes them back. Save drops elements lying off the
// envelope or of no size; it shows once something changed.
class TEnvelopeDesignScreen : public QDialog {
    Q_OBJECT
public:
    // `addresses`: the open address table data elements show and the record buttons
    // move (nullptr: none; the buttons are disabled). Not owned.
    explicit TEnvelopeDesignScreen(Dataset* addresses, QWidget* parent = nullptr);
    ~TEnvelopeDesignScreen() override;

    TEnvelopePanel& surface() const { return *surface_; }
    void setDescription(const QString& description);
    QString description() const;  // at most 50 characters
    void setSizeCode(int code);
    int sizeCode() const { return sizeCode_; }

    // --- Handlers ------------------------------------------------------------------------
    void SaveButtonClick();
    void CancelButtonClick();
    void ChangeSizeButtonClick();
    void ZoomSpinnerUpClick();
    void ZoomSpinnerDownClick();
    void DefaultFontbuttonClick();
    void RecordFirstClick();
    void RecordPrevClick();
    void RecordNextClick();
    void RecordLastClick();

    // --- Controls ------------------------------------------------------------------------
    layout::DesignToolBar* toolBar() const { return tools_; }
    layout::ZoomControl* zoomControl() const { return zoom_; }
    QPushButton* button(const QString& name) const;
    QLineEdit* descriptionEdit() const { return description_; }
    // "Left: 1.25", "Top: 0.50": the pointer, or the selection when there is one.
    QString coordinateLeft() const;
    QString coordinateTop() const;
    QString defaultFontCaption() const;
    bool saveVisible() const;
    // The first activation has finished (the window is ready for the user).
    bool ready() const { return ready_; }

    static constexpr int kHelpTopic = 4012;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void sizeSurface();
    void SetsaveButtonVisible();
    void toolChosen(int state);
    void toggled(const QString& name, bool on);
    void stepZoom(bool in);
    void moved();

    Dataset* addresses_;
    std::unique_ptr<layout::DatasetRecordSource> records_;
    DefaultFont defaultFont_;
    int sizeCode_ = 20;
    bool activating_ = true, activated_ = false, ready_ = false;

    QLabel *coordinateLeft_, *coordinateTop_;
    QLineEdit* description_;
    QPushButton* defaultFontButton_;
    layout::DesignToolBar* tools_;
    layout::ZoomControl* zoom_;
    layout::DesignArea* design_;  // the surface lies 5 pixels in
    TEnvelopePanel* surface_;
    QPushButton *save_, *cancel_, *changeSize_, *help_;
};

}  // namespace qorvel::envelopes
