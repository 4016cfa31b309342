#include "address_layout_dialog.h"

#include "layout/dialog_buttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel::layout {

TAddressLayoutDialog::TAddressLayoutDialog(const AddressOptions& o, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddressLabelLayout"));
    setWindowTitle(QStringLiteral("Address Label Layout"));
    auto check = [this](const char* text, bool on, const char* help) {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QString::fromLatin1(text).remove(QLatin1Char('&')));
        box->setChecked(on);
        box->setWhatsThis(QString::fromLatin1(help));
        return box;
    };
    name_ = check("&Name", o.useName, "Prefix, first name, middle initial and last name on the first line.");
    title_ = check("&Title", o.useTitle, "The job title on a line of its own.");
    company_ = check("&Organization", o.useCompany, "The organization on a line of its own.");
    street_ = check("Address &1", o.useStreet, "The first address line.");
    street2_ = check("Address &2", o.useStreet2, "The second address line.");
    cityState_ = check("City + &State", o.useCityState, "City and state on one line.");
    zip_ = check("&Zip/Postal code", o.useZip, "The ZIP or postal code, placed as chosen on the right.");
    phone_ = check("&Phone #1", o.usePhone, "The first phone number on the last line.");
    country_ = check("&Country", o.useCountry, "The country on a line of its own.");
    upper_ = check("&Uppercase", o.upperCase, "Prints the letters a to z as capitals, as postal services like.");

    auto* zipGroup = new QGroupBox(QStringLiteral("Zip/Postal code"), this);
    auto* zipLayout = new QVBoxLayout(zipGroup);
    const char* const places[] = {"&After state", "&Before city", "A&fter country", "B&efore country"};
    for (int i = 0; i < 4; ++i) {
        zipPlace_[i] = new QRadioButton(QString::fromLatin1(places[i]), zipGroup);
        zipPlace_[i]->setWhatsThis(QStringLiteral("Where the ZIP or postal code goes."));
        zipLayout->addWidget(zipPlace_[i]);
    }
    zipPlace_[o.zipOptions]->setChecked(true);
    zipGroup->setEnabled(o.useZip);
    connect(zip_, &QCheckBox::toggled, zipGroup, &QWidget::setEnabled);

    auto* parts = new QVBoxLayout;
    for (QCheckBox* box : {name_, title_, company_, street_, street2_, cityState_, zip_, phone_, country_, upper_})
        parts->addWidget(box);
    auto* columns = new QHBoxLayout;
    columns->addLayout(parts);
    columns->addWidget(zipGroup, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
}

AddressOptions TAddressLayoutDialog::options() const {
    AddressOptions o;
    o.useName = name_->isChecked();
    o.useTitle = title_->isChecked();
    o.useCompany = company_->isChecked();
    o.useStreet = street_->isChecked();
    o.useStreet2 = street2_->isChecked();
    o.useCityState = cityState_->isChecked();
    o.useZip = zip_->isChecked();
    o.usePhone = phone_->isChecked();
    o.useCountry = country_->isChecked();
    o.upperCase = upper_->isChecked();
    for (int i = 0; i < 4; ++i)
        if (zipPlace_[i]->isChecked())
            o.zipOptions = TZipFormatOptions(i);
    return o;
}

}  // namespace qorvel::layout
