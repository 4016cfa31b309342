#pragma once

#include "layout/address_block.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace qorvel::layout {

// "Address Label Layout": which parts an address block shows and where the ZIP goes.
class TAddressLayoutDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 2021;
    explicit TAddressLayoutDialog(const AddressOptions& options, QWidget* parent = nullptr);
    AddressOptions options() const;

private:
    QCheckBox *name_, *title_, *company_, *street_, *street2_, *cityState_, *zip_, *phone_, *country_, *upper_;
    QRadioButton* zipPlace_[4];
};

}  // namespace qorvel::layout
