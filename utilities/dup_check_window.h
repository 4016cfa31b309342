#pragma once

#include "data/address_list.h"
#include "utilities/dup_check.h"
#include "utilities/field_order.h"

#include <QDialog>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qorvel {

class FoundRecordsPanel;
class RecordGrid;

// "Check and Repair Duplicates": finds the records that may duplicate another and
// lists them for deleting, editing or tagging. The table's condition during the run
// is the launcher's ("!ISDEL"); closing deletes the temporary index.
class TDupCheck : public QDialog {
    Q_OBJECT
public:
    explicit TDupCheck(AddressList& list, QWidget* parent = nullptr);
    ~TDupCheck() override;

    QRadioButton* kindButton(DupCheckKind kind) const { return kinds_[int(kind)]; }
    QSpinBox* streetChars() const { return streetChars_; }
    QPushButton* checkButton() const { return perform_; }
    QLabel* countLabel() const { return count_; }
    FoundRecordsPanel* resultPanel() const { return result_; }
    RecordGrid* grid() const;
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* okButton() const { return ok_; }
    bool running() const { return running_; }
    int found() const { return check_.found(); }

    void PerformCheckClick();
    void DeleteClick();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DupCheckKind kind() const;
    void finish();

    AddressList& list_;
    DupCheck check_;
    QGroupBox* setup_;
    QRadioButton* kinds_[3];
    QLabel* streetCharsLabel_;
    QSpinBox* streetChars_;
    QPushButton* perform_;
    QProgressBar* gauge_;
    QLabel* count_;
    FoundRecordsPanel* result_;
    QPushButton* cancel_;
    QPushButton* ok_;
    QPushButton* help_;
    QAbstractButton* mouseHelp_;
    bool running_ = false, cancelRequested_ = false, done_ = false, closed_ = false;
    FieldOrder columns_;
};

}  // namespace qorvel
