#pragma once

#include "utilities/bulk_edit_delete.h"
#include "utilities/lent_address_list.h"

#include <QDialog>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qorvel {

// "Delete Records": deletes every record (emptying the table), the filter's records
// or every other record. Not cancellable once started; closes itself when done. The
// table's condition during the run is the launcher's (the filter alone).
class TDeleteRecords : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteRecords(LentAddressList& list, QWidget* parent = nullptr);

    QRadioButton* scopeButton(DeleteScope s) const { return scopes_[int(s)]; }
    QPushButton* deleteButton() const { return delete_; }
    QLabel* statusLabel() const { return status_; }
    const BulkEditResult& result() const { return result_; }

    void DeleteNowClick();

protected:
    void done(int result) override;

private:
    LentAddressList& list_;
    QRadioButton* scopes_[3];
    QWidget* options_;
    QWidget* progressPanel_;
    QLabel* status_;
    QProgressBar* gauge_;
    QPushButton* delete_;
    QPushButton* cancel_;
    QPushButton* help_;
    QAbstractButton* mouseHelp_;
    bool running_ = false;
    BulkEditResult result_;
};

}  // namespace qorvel
