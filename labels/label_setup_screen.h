#pragma once

#include "data/dataset.h"
#include "data/record_scope.h"
#include "labels/label_definition.h"
#include "labels/label_run.h"
#include "labels/position_mask.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qorvel {
class AddressList;
class DatasetModel;
class ScopeBox;
}
namespace qorvel::layout {
class TGLabelPanel;
}

namespace qorvel::labels {

// "Print Labels": the label definitions (New, Modify, Clone, Delete) and, for the one
// chosen, which records to print, presort, the printer, and Print or Preview. It
// borrows the open address table for its run and gives it back as it found it.
class TLabelSetupScreen : public QDialog {
    Q_OBJECT
public:
    // Opens LABEL.DBF; when it cannot be opened or created the user has been told and
    // opened() is false: the window is not to be shown.
    explicit TLabelSetupScreen(AddressList& list, QWidget* parent = nullptr);
    ~TLabelSetupScreen() override;
    bool opened() const { return opened_; }

    // --- Commands -----------------------------------------------------------------------
    void NewButtonClick();
    void ModifyButtonClick();
    void CloneButtonClick();
    void DeleteButtonClick();
    void PrintNowClick();
    void PreviewButtonClick();
    // "Mailer Profile": the identifiers and next serial of Intelligent Mail barcodes.
    void MailerProfileClick();
    // The chosen definition into the window's in-memory one (defaults when none).
    void ReadLabelSetup();
    void SetLabelButtons();

    // --- What the window holds ---------------------------------------------------------------
    const LabelDefinition& definition() const { return definition_; }
    Dataset& labelTable() { return labels_; }
    RecordScope scope() const;
    bool presortChecked() const;
    const PositionMask& mask() const { return mask_; }
    int copies() const { return copies_; }
    const PresortState& presortState() const { return presort_; }
    layout::TGLabelPanel& surface() { return *surface_; }

    QPushButton* button(const QString& name) const;
    QTableView* definitionList() const { return grid_; }
    QRadioButton* scopeButton(RecordScope::Choice choice) const;
    QCheckBox* startFromCurrentBox() const;
    QCheckBox* presortBox() const { return presortBox_; }
    QGroupBox* whatToPrintPanel() const;
    QGroupBox* printerPanel() const { return printerPanel_; }
    QComboBox* printerList() const { return printers_; }
    // The details shown beside the list ("Label Height", "Sheet Name", ...).
    QString detail(const QString& caption) const;

    static constexpr int kHelpTopic = 3010;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class RunHost;
    void FormActivate();
    // Opens the label design screen on the definition (a new one or the current one)
    // and, after Save, writes the definition and its layout file.
    void modify(bool isNew);
    bool DoPageSetup();
    void DoPrint();
    void run(bool preview);
    void scopeClicked();
    void showDetails();
    void selectCurrentRow();
    void refreshPrinters();

    AddressList& list_;
    Dataset labels_;
    DatasetModel* rows_ = nullptr;
    bool opened_ = false, activated_ = false, preview_ = false;
    LabelDefinition definition_;
    PositionMask mask_;
    int copies_ = 1;
    PresortState presort_;

    QTableView* grid_;
    QWidget* details_;
    ScopeBox* whatToPrint_;
    QGroupBox* printerPanel_;
    QCheckBox* presortBox_;
    QComboBox* printers_;
    layout::TGLabelPanel* surface_;  // hidden: holds the layout while printing
};

}  // namespace qorvel::labels
