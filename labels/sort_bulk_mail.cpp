#include "sort_bulk_mail.h"

#include "data/dialog_service.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvel::labels {

TSortBulkMail::TSortBulkMail(Dataset& table, const QString& presortFile, QWidget* parent)
    : QDialog(parent), table_(table), file_(presortFile) {
    setObjectName(QStringLiteral("TSortBulkMail"));
    setWindowTitle(QStringLiteral("Bulk Mail Presorting"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setMinimumWidth(260);
    status_->setAlignment(Qt::AlignCenter);
    done_ = new QCheckBox(this);
    done_->hide();
    done_->setWhatsThis(QStringLiteral("Set once the presort file is written."));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setWhatsThis(QStringLiteral("Stops the presort; the labels are not printed."));
    connect(cancel_, &QPushButton::clicked, this, &TSortBulkMail::CancelClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
}

QString TSortBulkMail::statusText() const { return status_->text(); }

void TSortBulkMail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TSortBulkMail::DoTheSort);
    }
}

void TSortBulkMail::SetLabel1(const QString& text) {
    status_->setText(text);
    QCoreApplication::processEvents();
}

void TSortBulkMail::DoTheSort() {
    running_ = true;
    SetLabel1(QStringLiteral("Reading database records..."));
    QString error;
    summary_ = presortToFile(
        table_, file_,
        [this](uint32_t recno) {
            SetLabel1(QStringLiteral("Reading record %1").arg(recno));
            return !cancelled_;
        },
        [this] { SetLabel1(QStringLiteral("Sorting Zip Codes...")); }, &error);
    running_ = false;
    if (!summary_ && !error.isEmpty())
        dialogs().error(error);
    // A cancel answered while sorting still lets the file be written, but the run is off.
    completed_ = summary_.has_value() && !cancelled_;
    done_->setChecked(completed_);
    if (completed_)
        accept();
    else
        QDialog::reject();
}

void TSortBulkMail::CancelClick() {
    if (running_ && dialogs().question(QStringLiteral("Cancel"), QStringLiteral("Cancel PRESORT?"), false))
        cancelled_ = true;
}

void TSortBulkMail::reject() {
    // Escape and the close box are the Cancel button while the presort runs.
    if (running_)
        CancelClick();
    else
        QDialog::reject();
}

}  // namespace qorvel::labels
