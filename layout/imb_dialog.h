#pragma once

#include "layout/element_types.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;

namespace qorvel::layout {

// What the "Intelligent Mail Barcode" dialog sets on the element.
struct ImbSettings {
    QString zipField, addressField;
    TIMRoutingType routing = imr11Digit;
    bool showText = false;
};

// "Intelligent Mail Barcode": the fields the routing code comes from, how much of it
// the barcode carries, and the human-readable line under the bars.
class TIMBarCodeDialog : public QDialog {
    Q_OBJECT

public:
    // `fields`: the record's field names to offer (any other name may be typed).
    TIMBarCodeDialog(const ImbSettings& settings, const QStringList& fields, QWidget* parent = nullptr);
    ImbSettings settings() const;
    static constexpr int kHelpTopic = 2040;

    // The routing choices in the order the list shows them, as the menu names them.
    static const QStringList& routingCaptions();

private:
    QComboBox *zip_, *address_, *routing_;
    QCheckBox* showText_;
};

}  // namespace qorvel::layout
