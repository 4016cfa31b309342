#pragma once

#include "data/address_list.h"
#include "utilities/bulk_edit_delete.h"
#include "utilities/maintenance_parts.h"

#include <QDialog>

class QRadioButton;

namespace qorvel {

// "Delete Records": deletes every record (emptying the table), the filter's records
// or every other record. Not cancellable once started; closes itself when done. The
// table's condition during the run is the launcher's (the filter alone).
class TDeleteRecords : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteRecords(AddressList& list, QWidget* parent = nullptr);

    QRadioButton* scopeButton(DeleteScope s) const { return scopes_[int(s)]; }
    QPushButton* deleteButton() const { return buttons_.action; }
    QLabel* statusLabel() const { return run_.status; }
    const BulkEditResult& result() const { return result_; }

    void DeleteNowClick();

protected:
    void done(int result) override;

private:
    AddressList& list_;
    QRadioButton* scopes_[3];
    QWidget* options_;
    RunPanel run_;
    WindowButtons buttons_;
    bool running_ = false;
    BulkEditResult result_;
};

}  // namespace qorvel
