#pragma once

#include "data/status.h"
#include "layout/dataset_record_source.h"
#include "reports/band_arrangement.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "reports/report_settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QToolButton;

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

class TBandSizer;
class THRuler;

// "Report Designer": one user-defined report's description, page layout and bands.
// The header, detail and footer bands are design surfaces under a ruler, each with a
// caption strip (its use check box) above and a sizer below; the memo band shows the
// current record's memo in the memo font and alignment. The caller loads the report
// into bands() and settings() before showing it and, when it ends with Save (Ok),
// stores what they then hold with description() and layoutCaption().
class TReportDesigner : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1079;
    inline static const QString kNoBands = QStringLiteral("No report bands are selected. Please select at least one");

    // The detail band shows the values of `table`'s current record, which the record
    // buttons move.
    explicit TReportDesigner(Dataset& table, QWidget* parent = nullptr);
    ~TReportDesigner() override;

    const BandSurfaces& bands() const { return bands_; }
    TReportPanel& band(Band b) const;  // header, detail or footer
    ReportSettings& settings() { return settings_; }
    QString description() const;
    void setDescription(const QString& text);
    QString layoutCaption() const;
    void setLayoutCaption(const QString& caption);

    // The tools of the tool bar, by name: "Select", "Text", "Line", "ClipArt",
    // "DatabaseField", "DateTime", "PageNumber", "Symbol", "Rectangle", "Ellipse",
    // "RoundRectangle"; the switches "ShowGrid", "SnapToGrid", "ShowFieldNames"; the
    // record buttons "First", "Prior", "Next", "Last".
    QAction* tool(const char* name) const;
    // Picks a drawing tool for every band: the bands that do not take its element
    // answer a click with a beep.
    void SelectTool(TRPanelState tool);
    TRPanelState currentTool() const { return tool_; }

    // Where the page area puts everything, as last arranged.
    const BandPlaces& places() const { return places_; }
    QWidget* pagePanel() const { return page_; }
    THRuler* ruler() const { return ruler_; }
    QCheckBox* useBox(Band b) const { return useBoxes_[size_t(b)]; }
    TBandSizer* sizer(Band b) const { return sizers_[size_t(b)]; }
    QTextEdit* memoDisplay() const { return memo_; }
    QToolButton* memoProperties() const { return memoProperties_; }
    QMenu* memoMenu() const { return memoMenu_; }
    QPushButton* defaultFontButton() const { return defaultFont_; }

    // --- Commands ---------------------------------------------------------------------------
    void DefaultFontClick();
    void MemoFontClick();
    void SetMemoAlignment(int alignment);  // 0 left, 1 right, 2 centred
    void ChangeLayoutClick();
    void SaveButtonClick();
    // Moves the address table's current record: 0 first, 1 prior, 2 next, 3 last.
    void MoveRecord(int which);
    void UseBoxClick(Band b, bool on);
    // Dragging a band's sizer, in screen coordinates.
    void SizerMouseDown(Band b, int globalY);
    void SizerMouseMove(int globalY);
    void SizerMouseUp();

    // What Save does once the bands are ready: stores the report. On an error the user
    // is told and the designer stays open with nothing lost. Without one, Save just
    // closes the designer with Ok.
    std::function<Status()> Store;

    // Arranges the bands from the settings.
    void ArrangeBands();
    // "Default Font: Arial, 10 pt ", with ", bold" and ", italic" as they apply.
    static QString DefaultFontCaption(const ReportSettings& s);

    // Cancel, Escape and the close box: a report changed since it opened is dropped
    // only when the user says so.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildPage();
    QWidget* captionStrip(Band b);
    void FormActivate();
    void showDefaultFont();
    void showMemo();
    void bandMouseDown(TReportPanel* band);
    bool changed() const;

    Dataset& table_;
    layout::DatasetRecordSource records_;
    ReportSettings settings_ = ReportSettings::newReport();
    // What the report was when the window opened, to tell a change.
    ReportSettings openedSettings_;
    QString openedDescription_;
    bool edited_ = false;
    bool activated_ = false;
    bool arranging_ = false;
    TRPanelState tool_ = psPointing;
    BandPlaces places_;

    struct Drag {
        bool on = false;
        Band band = Band::Detail;
        int startHeight = 0;
        int startY = 0;
    } drag_;

    QLabel* layoutCaption_;
    QLineEdit* description_;
    QPushButton* defaultFont_;
    QWidget* toolBar_;
    QScrollArea* scroll_;
    QWidget* page_;
    THRuler* ruler_;
    BandSurfaces bands_{};
    std::array<QWidget*, 4> captions_{};
    std::array<QCheckBox*, 4> useBoxes_{};
    std::array<TBandSizer*, 4> sizers_{};
    QTextEdit* memo_;
    QToolButton* memoProperties_;
    QMenu* memoMenu_;
    std::array<QAction*, 3> alignments_{};  // left, centred, right as the menu lists them
};

}  // namespace qorvel::reports
