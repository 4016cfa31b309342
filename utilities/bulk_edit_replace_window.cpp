#include "bulk_edit_replace_window.h"

#include "data/dialog_service.h"
#include "utilities/run_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1003;
}

TSearchAndReplace::TSearchAndReplace(AddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setWindowTitle(QStringLiteral("Search and Replace"));
    options_ = new QWidget(this);

    field_ = new QComboBox(options_);
    for (const ReplaceField& f : kReplaceFields)
        field_->addItem(QString::fromLatin1(f.display));
    field_->setWhatsThis(QStringLiteral("The field to search in and to change."));
    auto* fieldRow = new QFormLayout;
    fieldRow->addRow(QStringLiteral("Search for field:"), field_);

    auto* where = new QGroupBox(QStringLiteral("Where the field value:"), options_);
    find_ = new QLineEdit(where);
    find_->setWhatsThis(QStringLiteral("The value to look for. Leave it empty to find records whose field is empty."));
    exactly_ = new QRadioButton(QStringLiteral("Is exactly equal to  (leave empty for blank)"), where);
    exactly_->setWhatsThis(QStringLiteral("The field begins with the value: Smi finds Smith and Smithson."));
    contains_ = new QRadioButton(QStringLiteral("Contains"), where);
    contains_->setWhatsThis(QStringLiteral("The value occurs anywhere in the field."));
    exactly_->setChecked(true);
    caseSensitive_ = new QCheckBox(QStringLiteral("Case sensitive"), where);
    caseSensitive_->setWhatsThis(QStringLiteral("When ticked, capitals and small letters must agree."));
    auto* whereLayout = new QFormLayout(where);
    whereLayout->addRow(QStringLiteral("Value:"), find_);
    whereLayout->addRow(exactly_);
    whereLayout->addRow(contains_);
    whereLayout->addRow(caseSensitive_);

    auto* action = new QGroupBox(QStringLiteral("And do this action:"), options_);
    replacement_ = new QLineEdit(action);
    replacement_->setWhatsThis(QStringLiteral("What goes in. Leave it empty to delete."));
    whole_ = new QRadioButton(QStringLiteral("Replace the whole field with"), action);
    whole_->setWhatsThis(QStringLiteral("The field's whole value is replaced."));
    matchingText_ = new QRadioButton(QStringLiteral("Replace only the matching text with"), action);
    matchingText_->setWhatsThis(
        QStringLiteral("Every occurrence of the value in the field is replaced; the rest "
                       "stays. A result too long for the field is cut to its width."));
    whole_->setChecked(true);
    auto* actionLayout = new QFormLayout(action);
    actionLayout->addRow(whole_);
    actionLayout->addRow(matchingText_);
    actionLayout->addRow(QStringLiteral("Value:"), replacement_);

    auto* using_ = new QGroupBox(QStringLiteral("Using:"), options_);
    allRecords_ = new QRadioButton(QStringLiteral("All Records"), using_);
    allRecords_->setWhatsThis(QStringLiteral("Every record of the table."));
    matchingFilter_ = new QRadioButton(QStringLiteral("Records matching current Filter"), using_);
    matchingFilter_->setWhatsThis(QStringLiteral("Only the records the filter shows; needs a filter."));
    matchingFilter_->setEnabled(list_.filterSet());
    allRecords_->setChecked(true);
    auto* usingLayout = new QVBoxLayout(using_);
    usingLayout->addWidget(allRecords_);
    usingLayout->addWidget(matchingFilter_);

    auto* optionsLayout = new QVBoxLayout(options_);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addLayout(fieldRow);
    optionsLayout->addWidget(where);
    optionsLayout->addWidget(action);
    optionsLayout->addWidget(using_);

    run_ = makeRunPanel(this);
    buttons_ = makeWindowButtons(this, "Replace ",
                                 "Shows what will be done and, when you agree, does it. It cannot be stopped once "
                                 "started, nor undone.",
                                 "Closes the window without changing anything.", kHelpTopic,
                                 "Opens the help topic on search and replace.");
    buttons_.action->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options_);
    layout->addWidget(run_.panel);
    layout->addLayout(buttons_.row);
    setMinimumWidth(420);

    connect(field_, &QComboBox::currentIndexChanged, this, &TSearchAndReplace::fieldChosen);
    connect(buttons_.action, &QPushButton::clicked, this, &TSearchAndReplace::ReplaceClick);
    fieldChosen();
}

void TSearchAndReplace::fieldChosen() {
    // Both values take at most as many characters as the field holds.
    const DatasetField* f = list_.dataset().field(QLatin1String(kReplaceFields[size_t(field_->currentIndex())].field));
    const int width = f && f->size > 0 ? f->size : 80;
    find_->setMaxLength(width);
    replacement_->setMaxLength(width);
}

ReplaceRequest TSearchAndReplace::request() const {
    ReplaceRequest r;
    r.field = field_->currentIndex();
    r.find = find_->text();
    r.contains = contains_->isChecked();
    r.caseSensitive = caseSensitive_->isChecked();
    r.replacement = replacement_->text();
    r.matchingTextOnly = matchingText_->isChecked();
    r.matchingFilter = matchingFilter_->isChecked() && matchingFilter_->isEnabled();
    return r;
}

void TSearchAndReplace::ReplaceClick() {
    if (running_)
        return;
    const ReplaceRequest r = request();
    if (const QString problem = replaceRequestProblem(r); !problem.isEmpty()) {
        dialogs().error(problem);
        return;
    }
    if (!dialogs().question(QStringLiteral("Replace"), replaceConfirmation(r)))
        return;
    buttons_.lockForRun();
    options_->hide();
    run_.start(QStringLiteral("Replacing Records "));
    running_ = true;
    RunProgress progress(run_.gauge, nullptr);
    result_ = runSearchAndReplace(list_.dataset(), r, list_.filterExpression(), [&](int done, int total) {
        progress.step(done, total, [] { return QString(); });
        return true;
    });
    running_ = false;
    run_.finish(QStringLiteral("Replaced %1 records").arg(result_.done), result_.error.isEmpty());
    if (!result_.error.isEmpty()) {
        dialogs().error(bulkEditFailure(result_, QStringLiteral("changed")));
    } else {
        QString message = QStringLiteral("Replacement done");
        if (result_.cut > 0)
            message += QStringLiteral(
                           "\nReplaced %1 records; %2 values were too long for the field and were cut "
                           "to its width.")
                           .arg(result_.done)
                           .arg(result_.cut);
        dialogs().information(message);
    }
    accept();
}

void TSearchAndReplace::done(int result) {
    if (running_)
        return;
    QDialog::done(result);
}

}  // namespace qorvel
