#include "bulk_edit_delete_window.h"

#include "data/dialog_service.h"
#include "ui/help_window.h"
#include "utilities/run_progress.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1046;
}

TDeleteRecords::TDeleteRecords(LentAddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setWindowTitle(QStringLiteral("Delete Records"));
    options_ = new QGroupBox(QStringLiteral("Which records"), this);
    const char* captions[] = {"Delete &All Records", "Delete Records matching current &Filter",
                              "Delete Records which do &NOT match current Filter"};
    const char* tips[] = {"Empties the table: every record goes, whatever the filter shows.",
                          "Deletes the records the filter shows.",
                          "Deletes every record the filter does not show; the filter's records stay."};
    auto* optionsLayout = new QVBoxLayout(options_);
    for (int i = 0; i < 3; ++i) {
        scopes_[i] = new QRadioButton(QString::fromLatin1(captions[i]), options_);
        scopes_[i]->setWhatsThis(QString::fromLatin1(tips[i]));
        scopes_[i]->setEnabled(i == 0 || !list_.filterExpression.isEmpty());
        optionsLayout->addWidget(scopes_[i]);
    }
    scopes_[0]->setChecked(true);

    progressPanel_ = new QWidget(this);
    status_ = new QLabel(progressPanel_);
    gauge_ = new QProgressBar(progressPanel_);
    gauge_->setRange(0, 100);
    auto* progressLayout = new QVBoxLayout(progressPanel_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(status_);
    progressLayout->addWidget(gauge_);
    progressPanel_->hide();

    delete_ = new QPushButton(QStringLiteral("Delete Now"), this);
    delete_->setWhatsThis(QStringLiteral("Deletes the records, after asking. It cannot be stopped once started."));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setDefault(true);
    cancel_->setWhatsThis(QStringLiteral("Closes the window without deleting anything."));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setAutoDefault(false);
    help_->setWhatsThis(QStringLiteral("Opens the help topic on deleting records."));
    mouseHelp_ = makeMouseHelpButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mouseHelp_);
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options_);
    layout->addWidget(progressPanel_);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(delete_, &QPushButton::clicked, this, &TDeleteRecords::DeleteNowClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
}

void TDeleteRecords::DeleteNowClick() {
    if (running_ || !dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Are you sure?"), false))
        return;
    DeleteScope scope = DeleteScope::All;
    for (int i = 0; i < 3; ++i) {
        if (scopes_[i]->isChecked())
            scope = DeleteScope(i);
    }
    help_->hide();
    mouseHelp_->hide();
    options_->hide();
    status_->setText(QStringLiteral("Deleting Records "));
    gauge_->setValue(0);
    progressPanel_->show();
    delete_->setEnabled(false);
    cancel_->hide();
    running_ = true;
    RunProgress progress(gauge_, nullptr);
    result_ = runDeleteRecords(list_.table, scope, list_.filterExpression, [&](int done, int total) {
        progress.step(done, total, [] { return QString(); });
        return true;
    });
    running_ = false;
    status_->setText(QStringLiteral("Deleted %1 records").arg(result_.done));
    if (!result_.error.isEmpty()) {
        if (scope == DeleteScope::All)
            dialogs().error(QStringLiteral("The table could not be emptied:\n%1\n\nRebuild its indexes (File menu, "
                                           "Rebuild Indexes for this file) once the problem is solved.")
                                .arg(result_.error));
        else
            dialogs().error(bulkEditFailure(result_, QStringLiteral("deleted")));
    }
    dialogs().information(
        QStringLiteral("For optimum space usage, please select\n[Rebuild Indexes] from the File menu"));
    accept();
}

void TDeleteRecords::done(int result) {
    if (running_)
        return;
    QDialog::done(result);
}

}  // namespace qorvel
