#include "layout/imb_dialog.h"

#include "layout/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvel::layout {

namespace {

QComboBox* fieldBox(const QString& current, const QStringList& fields, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(fields);
    box->setCurrentText(current);
    return box;
}

}  // namespace

const QStringList& TIMBarCodeDialog::routingCaptions() {
    static const QStringList captions = {QStringLiteral("No Routing Code"), QStringLiteral("5-Digit ZIP Code"),
                                         QStringLiteral("ZIP+4"), QStringLiteral("ZIP+4 and Delivery Point")};
    return captions;
}

TIMBarCodeDialog::TIMBarCodeDialog(const ImbSettings& s, const QStringList& fields, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("IntelligentMailBarcode"));
    setWindowTitle(QStringLiteral("Intelligent Mail Barcode"));
    zip_ = fieldBox(s.zipField, fields, this);
    address_ = fieldBox(s.addressField, fields, this);
    routing_ = new QComboBox(this);
    routing_->addItems(routingCaptions());
    routing_->setCurrentIndex(int(s.routing));
    showText_ = new QCheckBox(QStringLiteral("&Print the codes in figures under the bars"), this);
    showText_->setChecked(s.showText);

    zip_->setObjectName(QStringLiteral("ZipCodeField"));
    address_->setObjectName(QStringLiteral("AddressField"));
    routing_->setObjectName(QStringLiteral("RoutingType"));
    showText_->setObjectName(QStringLiteral("ShowText"));
    zip_->setWhatsThis(QStringLiteral("The field holding the ZIP code the routing code is made of. A ZIP code that is "
                                      "not a US one (a Canadian postal code, a blank) gives a barcode without "
                                      "routing code."));
    address_->setWhatsThis(QStringLiteral("The field holding the delivery address line; its house number gives the "
                                          "two delivery point digits, as for POSTNET."));
    routing_->setWhatsThis(QStringLiteral("How much of the ZIP code the barcode carries: none, the 5-digit ZIP code, "
                                          "ZIP+4, or ZIP+4 with the delivery point (what automation prices ask "
                                          "for)."));
    showText_->setWhatsThis(QStringLiteral("Prints the tracking code and the routing code in figures under the bars, "
                                           "so a person can read them."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&ZIP code field"), zip_);
    form->addRow(QStringLiteral("&Address field"), address_);
    form->addRow(QStringLiteral("&Routing code"), routing_);
    form->addRow(QString(), showText_);
    auto* note = new QLabel(QStringLiteral("The tracking code comes from the mailer profile; every printed piece "
                                           "takes the next serial number."),
                            this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
}

ImbSettings TIMBarCodeDialog::settings() const {
    ImbSettings s;
    s.zipField = zip_->currentText().trimmed();
    s.addressField = address_->currentText().trimmed();
    s.routing = TIMRoutingType(std::clamp(routing_->currentIndex(), 0, int(imr11Digit)));
    s.showText = showText_->isChecked();
    return s;
}

}  // namespace qorvel::layout
