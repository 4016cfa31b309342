#pragma once

#include "data/address_list.h"
#include "utilities/field_order.h"
#include "utilities/state_zip_check.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qorvel {

class FoundRecordsPanel;
class RecordGrid;

// "Check State and Zip  Codes": compares each record's state and ZIP with the
// state/ZIP table and lists the questionable ones for correcting or tagging; the
// same window edits the state/ZIP table. The table's condition during the run is the
// launcher's ("!ISDEL"); closing deletes the temporary index.
class TStateZipCheck : public QDialog {
    Q_OBJECT
public:
    explicit TStateZipCheck(AddressList& list, QWidget* parent = nullptr);
    ~TStateZipCheck() override;

    QCheckBox* includeBlank() const { return includeBlank_; }
    QPushButton* checkButton() const { return perform_; }
    QPushButton* editStateFileButton() const { return editStates_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* countLabel() const { return count_; }
    QWidget* setupPanel() const { return setup_; }
    FoundRecordsPanel* resultPanel() const { return result_; }
    QWidget* statePanel() const { return states_; }
    RecordGrid* grid() const;
    RecordGrid* stateGrid() const { return stateGrid_; }
    Dataset& stateTable() { return stateTable_; }
    bool running() const { return running_; }
    int found() const { return check_.found(); }

    void PerformCheckClick();
    void EditStateFileClick();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void closeStateTable();
    void showMainPanel(bool on);

    AddressList& list_;
    StateZipCheck check_;
    FieldOrder columns_;
    Dataset stateTable_;
    QWidget* setup_;
    QCheckBox* includeBlank_;
    QPushButton* perform_;
    QProgressBar* gauge_;
    QLabel* count_;
    FoundRecordsPanel* result_;
    QWidget* states_;
    RecordGrid* stateGrid_;
    QPushButton* help_;
    QAbstractButton* mouseHelp_;
    QPushButton* cancel_;
    QPushButton* close_;
    QPushButton* editStates_;
    bool running_ = false, cancelRequested_ = false, editingStates_ = false, done_ = false, closed_ = false;
};

}  // namespace qorvel
