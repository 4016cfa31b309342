#include "bulk_edit_delete_window.h"

#include "data/dialog_service.h"
#include "utilities/run_progress.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1046;
}

TDeleteRecords::TDeleteRecords(AddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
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
        scopes_[i]->setEnabled(i == 0 || list_.filterSet());
        optionsLayout->addWidget(scopes_[i]);
    }
    scopes_[0]->setChecked(true);

    run_ = makeRunPanel(this);
    buttons_ = makeWindowButtons(
        this, "Delete Now", "Deletes the records, after asking. It cannot be stopped once started.",
        "Closes the window without deleting anything.", kHelpTopic, "Opens the help topic on deleting records.");
    buttons_.cancel->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options_);
    layout->addWidget(run_.panel);
    layout->addLayout(buttons_.row);
    setMinimumWidth(380);
    connect(buttons_.action, &QPushButton::clicked, this, &TDeleteRecords::DeleteNowClick);
}

void TDeleteRecords::DeleteNowClick() {
    if (running_ || !dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Are you sure?"), false))
        return;
    DeleteScope scope = DeleteScope::All;
    for (int i = 0; i < 3; ++i) {
        if (scopes_[i]->isChecked())
            scope = DeleteScope(i);
    }
    buttons_.lockForRun();
    options_->hide();
    run_.start(QStringLiteral("Deleting Records "));
    running_ = true;
    RunProgress progress(run_.gauge, nullptr);
    result_ = runDeleteRecords(list_.dataset(), scope, list_.filterExpression(), [&](int done, int total) {
        progress.step(done, total, [] { return QString(); });
        return true;
    });
    running_ = false;
    run_.finish(QStringLiteral("Deleted %1 records").arg(result_.done), result_.error.isEmpty());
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
