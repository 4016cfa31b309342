#include "layout/mailer_profile_dialog.h"

#include "data/dialog_service.h"
#include "layout/dialog_buttons.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qorvel::layout {

namespace {

QLineEdit* digitsEdit(const QString& key, const QString& text, int maxDigits, const QString& whatsThis,
                      QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(key);
    edit->setMaxLength(maxDigits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setWhatsThis(whatsThis);
    return edit;
}

}  // namespace

TMailerProfileDialog::TMailerProfileDialog(ProfileFile file, QWidget* parent) : QDialog(parent), file_(std::move(file)) {
    setObjectName(QStringLiteral("MailerProfile"));
    setWindowTitle(QStringLiteral("Mailer Profile"));
    const MailerProfile p = MailerProfile::load(file_);
    mailerId_ = digitsEdit(QStringLiteral("MailerId"), p.mailerId, 9,
                           QStringLiteral("The Mailer ID the Postal Service gave you: 6 digits (beginning 0 to 8) or "
                                          "9 digits (beginning 9)."),
                           this);
    serviceType_ = digitsEdit(QStringLiteral("ServiceType"), p.serviceType, 3,
                              QStringLiteral("The 3-digit Service Type Identifier: the class of mail and the services "
                                             "asked for (for example 040 or 300)."),
                              this);
    barcodeId_ = digitsEdit(QStringLiteral("BarcodeId"), p.barcodeId, 2,
                            QStringLiteral("The 2-digit Barcode Identifier (its second digit 0 to 4); 00 unless the "
                                           "presort asks for another."),
                            this);
    nextSerial_ = digitsEdit(QStringLiteral("NextSerial"), p.nextSerial >= 0 ? QString::number(p.nextSerial) : QString(),
                             9,
                             QStringLiteral("The serial number the next printed piece gets. Each piece takes one; "
                                            "a print run keeps the next one here before it starts, so no serial "
                                            "is printed twice."),
                             this);
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("SerialRange"));
    range_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Mailer ID"), mailerId_);
    form->addRow(QStringLiteral("&Service Type ID"), serviceType_);
    form->addRow(QStringLiteral("&Barcode ID"), barcodeId_);
    form->addRow(QStringLiteral("&Next serial number"), nextSerial_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(range_);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
    connect(mailerId_, &QLineEdit::textChanged, this, &TMailerProfileDialog::showRange);
    showRange();
}

QLineEdit* TMailerProfileDialog::field(const QString& key) const { return findChild<QLineEdit*>(key); }

MailerProfile TMailerProfileDialog::profile() const {
    MailerProfile p;
    p.mailerId = mailerId_->text().trimmed();
    p.serviceType = serviceType_->text().trimmed();
    p.barcodeId = barcodeId_->text().trimmed();
    bool ok = false;
    p.nextSerial = nextSerial_->text().trimmed().toLongLong(&ok);
    if (!ok)
        p.nextSerial = -1;
    return p;
}

void TMailerProfileDialog::showRange() {
    const MailerProfile p = profile();
    range_->setText(QStringLiteral("Serial numbers have %1 digits beside this mailer ID: 0 to %2.")
                        .arg(p.serialDigits())
                        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(p.largestSerial())));
}

void TMailerProfileDialog::accept() {
    const MailerProfile p = profile();
    if (Status st = p.check(); !st) {
        dialogs().error(st.message());
        return;
    }
    if (!p.save(file_)) {
        dialogs().error(QStringLiteral("The mailer profile cannot be written to %1.").arg(file_.path()));
        return;
    }
    QDialog::accept();
}

}  // namespace qorvel::layout
