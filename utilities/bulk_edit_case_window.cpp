#include "bulk_edit_case_window.h"

#include "data/dialog_service.h"
#include "utilities/run_progress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1045;
}

TConvertToUpper::TConvertToUpper(AddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setWindowTitle(QStringLiteral("Convert Case"));
    options_ = new QWidget(this);

    auto* fieldBoxes = new QGroupBox(QStringLiteral("Fields to convert"), options_);
    fieldBoxes->setWhatsThis(QStringLiteral("The fields whose letters are converted."));
    auto* grid = new QGridLayout(fieldBoxes);
    const int rows = int(kCaseFields.size() + 1 + 2) / 3;
    for (size_t i = 0; i < kCaseFields.size(); ++i) {
        fields_[i] = new QCheckBox(QString::fromLatin1(kCaseFields[i].caption), fieldBoxes);
        fields_[i]->setWhatsThis(
            QStringLiteral("Converts the %1 field.").arg(QString::fromLatin1(kCaseFields[i].caption)));
        grid->addWidget(fields_[i], int(i) % rows, int(i) / rows);
    }
    all_ = new QCheckBox(QStringLiteral("All"), fieldBoxes);
    all_->setWhatsThis(QStringLiteral("Ticks or clears every field at once."));
    grid->addWidget(all_, int(kCaseFields.size()) % rows, int(kCaseFields.size()) / rows);
    connect(all_, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox* b : fields_)
            b->setChecked(on);
    });

    auto* conversionBox = new QGroupBox(QStringLiteral("Conversion"), options_);
    auto* conversionLayout = new QVBoxLayout(conversionBox);
    const char* conversions[] = {"Uppercase", "First letter capitalized", "Lowercase"};
    const char* conversionTips[] = {"JOHN SMITH: every letter a to z becomes a capital.",
                                    "John Smith: the first letter of every word a capital, the others small.",
                                    "john smith: every letter A to Z becomes small."};
    for (int i = 0; i < 3; ++i) {
        conversions_[i] = new QRadioButton(QString::fromLatin1(conversions[i]), conversionBox);
        conversions_[i]->setWhatsThis(QString::fromLatin1(conversionTips[i]));
        conversionLayout->addWidget(conversions_[i]);
    }
    conversions_[0]->setChecked(true);

    auto* scopeBox = new QGroupBox(QStringLiteral("Records"), options_);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    const char* scopes[] = {"Current Record Only", "All Records", "All Records Matching Filter"};
    const char* scopeTips[] = {"Converts only the record shown in the main window.",
                               "Converts every record of the table.",
                               "Converts the records the filter shows; needs a filter."};
    for (int i = 0; i < 3; ++i) {
        scopes_[i] = new QRadioButton(QString::fromLatin1(scopes[i]), scopeBox);
        scopes_[i]->setWhatsThis(QString::fromLatin1(scopeTips[i]));
        scopeLayout->addWidget(scopes_[i]);
    }
    scopes_[0]->setChecked(true);
    scopes_[int(CaseScope::MatchingFilter)]->setEnabled(list_.filterSet());

    auto* choices = new QVBoxLayout;
    choices->addWidget(conversionBox);
    choices->addWidget(scopeBox);
    auto* optionsLayout = new QHBoxLayout(options_);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(fieldBoxes);
    optionsLayout->addLayout(choices);

    gauge_ = new QProgressBar(this);
    gauge_->setRange(0, 100);
    gauge_->hide();
    buttons_ = makeWindowButtons(this, "Convert", "Converts the records, after asking; this cannot be undone.",
                                 "Closes the window; while converting, stops after the current record.", kHelpTopic,
                                 "Opens the help topic on converting case.");
    buttons_.action->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options_);
    layout->addWidget(gauge_);
    layout->addLayout(buttons_.row);

    connect(buttons_.action, &QPushButton::clicked, this, &TConvertToUpper::ConvertClick);
    // While converting, Cancel asks to stop instead of closing (done() refuses then).
    connect(buttons_.cancel, &QPushButton::clicked, this, [this] {
        if (running_ && dialogs().question(QStringLiteral("Confirm"), QStringLiteral("Cancel case conversion?")))
            cancelRequested_ = true;
    });
}

void TConvertToUpper::ConvertClick() {
    if (running_)
        return;
    QStringList fields;
    for (size_t i = 0; i < kCaseFields.size(); ++i) {
        if (fields_[i]->isChecked())
            fields << QString::fromLatin1(kCaseFields[i].field);
    }
    if (fields.isEmpty()) {
        dialogs().information(QStringLiteral("No fields checked for conversion"));
        return;
    }
    if (!dialogs().question(QStringLiteral("Convert"), QStringLiteral("Convert now? This process cannot be undone.."),
                            false))
        return;
    CaseConversion conversion = CaseConversion::Upper;
    CaseScope scope = CaseScope::CurrentRecord;
    for (int i = 0; i < 3; ++i) {
        if (conversions_[i]->isChecked())
            conversion = CaseConversion(i);
        if (scopes_[i]->isChecked())
            scope = CaseScope(i);
    }
    buttons_.showHelp(false);
    running_ = true;
    cancelRequested_ = false;
    buttons_.action->setEnabled(false);
    gauge_->setValue(0);
    gauge_->setVisible(scope == CaseScope::AllRecords);
    options_->hide();
    RunProgress progress(gauge_, nullptr);
    result_ = runCaseConversion(list_.dataset(), fields, conversion, scope, [&](int done, int total) {
        progress.step(done, total, [] { return QString(); });
        return !cancelRequested_;
    });
    gauge_->hide();
    running_ = false;
    if (!result_.error.isEmpty())
        dialogs().error(bulkEditFailure(result_, QStringLiteral("converted")));
    accept();
}

void TConvertToUpper::done(int result) {
    if (running_)
        return;
    QDialog::done(result);
}

}  // namespace qorvel
