#pragma once

#include "data/default_font.h"
#include "labels/label_definition.h"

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
class TGLabelPanel;
class ZoomControl;
}  // namespace qorvel::layout

namespace qorvel::labels {

// "Label Design Screen": the user draws the layout of one label on a surface the size
// of the label, with a tool per element kind, grid, zoom, the stock's art behind it,
// and record buttons so data elements show real addresses; "Change Layout" takes
// another sheet. The set-up window loads the layout into surface() before showing the
// window and, after Save, takes definition() back and writes both.
class TLabelDesignScreen : public QDialog {
    Q_OBJECT
public:
    // `addresses`: the open address table data elements show and the record buttons
    // move (nullptr: none; the buttons are disabled). Not owned.
    TLabelDesignScreen(const LabelDefinition& definition, bool isNew, Dataset* addresses,
                       QWidget* parent = nullptr);
    ~TLabelDesignScreen() override;

    // The measurements, sheet data and description as the user left them.
    const LabelDefinition& definition() const { return definition_; }
    layout::TGLabelPanel& surface() const { return *surface_; }

    // --- Handlers ------------------------------------------------------------------------
    void SaveButtonClick();
    void CancelButtonClick();
    void ChangeLayoutButtonClick();
    void ZoomSpinnerUpClick();
    void ZoomSpinnerDownClick();
    void DefaultFontbuttonClick();
    void ShowArtClick();
    void ShowFieldNamesButtonClick();
    void RecordFirstClick();
    void RecordPrevClick();
    void RecordNextClick();
    void RecordLastClick();

    // --- Controls ------------------------------------------------------------------------
    layout::DesignToolBar* toolBar() const { return tools_; }
    layout::ZoomControl* zoomControl() const { return zoom_; }
    QPushButton* button(const QString& name) const;
    QLineEdit* descriptionEdit() const { return description_; }
    QScrollArea* designArea() const;
    // "Left: 1.25", "Top: 0.50", the layout caption, the selection's size.
    QString coordinateLeft() const;
    QString coordinateTop() const;
    QString selectionSize() const;
    QString templateType() const;
    bool saveVisible() const;
    // The first activation has finished (the window is ready for the user).
    bool ready() const { return ready_; }

    static constexpr int kHelpTopic = 3018;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void LoadPref();
    void SetDefaultFontCaption();
    void SetLabelSizeFromInches(const QString& shape, double width, double height);
    bool GetLayoutFromTemplate();
    bool GetUserDefinedLayout();
    void DoDrawArt();
    void SetArtButton();
    void SetsaveButtonVisible();
    void LabelPanelChangeEvent();
    void LabelPanelDroppedObjectEvent();
    void LabelSetupDescriptionChange(const QString& text);
    void toolChosen(int state);
    void toggled(const QString& name, bool on);
    void moveRecord(bool (Dataset::*move)(), bool first);
    void dbNavigatorClick(bool first);
    void stepZoom(bool in);
    void showTemplateType();

    LabelDefinition definition_;
    bool isNew_;
    Dataset* addresses_;
    std::unique_ptr<layout::DatasetRecordSource> records_;
    DefaultFont defaultFont_;
    bool activating_ = true;
    bool activated_ = false;
    bool ready_ = false;
    QString lastShape_;

    QLabel *templateType_, *coordinateLeft_, *coordinateTop_, *selectionSize_;
    QLineEdit* description_;
    QPushButton* defaultFontButton_;
    layout::DesignToolBar* tools_;
    layout::ZoomControl* zoom_;
    layout::DesignArea* design_;  // white, the surface lies 5 pixels in
    layout::TGLabelPanel* surface_;
    QPushButton *save_, *cancel_, *changeLayout_, *help_;
    QPushButton *first_, *prior_, *next_, *last_;
};

}  // namespace qorvel::labels
