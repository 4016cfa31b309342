#pragma once

#include "data/address_list.h"
#include "utilities/bulk_edit_replace.h"
#include "utilities/maintenance_parts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qorvel {

// "Search and Replace": finds records by one field's value and replaces the whole
// value or the matching text. Not cancellable once started; closes itself when done.
// The table's condition during the run is the launcher's (the filter alone).
class TSearchAndReplace : public QDialog {
    Q_OBJECT
public:
    explicit TSearchAndReplace(AddressList& list, QWidget* parent = nullptr);

    QComboBox* fieldBox() const { return field_; }
    QLineEdit* findBox() const { return find_; }
    QRadioButton* containsButton() const { return contains_; }
    QCheckBox* caseSensitiveBox() const { return caseSensitive_; }
    QLineEdit* replacementBox() const { return replacement_; }
    QRadioButton* matchingTextButton() const { return matchingText_; }
    QRadioButton* filterButton() const { return matchingFilter_; }
    QPushButton* replaceButton() const { return buttons_.action; }
    QLabel* statusLabel() const { return run_.status; }
    const BulkEditResult& result() const { return result_; }
    ReplaceRequest request() const;

    void ReplaceClick();

protected:
    void done(int result) override;

private:
    void fieldChosen();

    AddressList& list_;
    QComboBox* field_;
    QLineEdit* find_;
    QRadioButton* exactly_;
    QRadioButton* contains_;
    QCheckBox* caseSensitive_;
    QLineEdit* replacement_;
    QRadioButton* whole_;
    QRadioButton* matchingText_;
    QRadioButton* allRecords_;
    QRadioButton* matchingFilter_;
    QWidget* options_;
    RunPanel run_;
    WindowButtons buttons_;
    bool running_ = false;
    BulkEditResult result_;
};

}  // namespace qorvel
