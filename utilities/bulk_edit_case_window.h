#pragma once

#include "data/address_list.h"
#include "utilities/bulk_edit_case.h"
#include "utilities/maintenance_parts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QRadioButton;

namespace qorvel {

// "Convert Case": rewrites the ticked fields in upper case, lower case or with
// capitalized words, for the current record, all records or the filter's records.
// Closes itself when done; a cancelled run keeps the records converted so far.
class TConvertToUpper : public QDialog {
    Q_OBJECT
public:
    explicit TConvertToUpper(AddressList& list, QWidget* parent = nullptr);

    QCheckBox* fieldBox(int i) const { return fields_[size_t(i)]; }
    QCheckBox* allBox() const { return all_; }
    QRadioButton* conversionButton(CaseConversion c) const { return conversions_[int(c)]; }
    QRadioButton* scopeButton(CaseScope s) const { return scopes_[int(s)]; }
    QPushButton* convertButton() const { return buttons_.action; }
    QPushButton* cancelButton() const { return buttons_.cancel; }
    QProgressBar* gauge() const { return gauge_; }
    bool running() const { return running_; }
    const BulkEditResult& result() const { return result_; }

    void ConvertClick();

protected:
    void done(int result) override;

private:
    AddressList& list_;
    std::array<QCheckBox*, kCaseFields.size()> fields_{};
    QCheckBox* all_;
    QRadioButton* conversions_[3];
    QRadioButton* scopes_[3];
    QWidget* options_;
    QProgressBar* gauge_;
    WindowButtons buttons_;
    bool running_ = false, cancelRequested_ = false;
    BulkEditResult result_;
};

}  // namespace qorvel
