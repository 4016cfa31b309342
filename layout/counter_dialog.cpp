#include "counter_dialog.h"

#include "layout/dialog_buttons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qorvel::layout {

TCounterDialog::TCounterDialog(const CounterSettings& s, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Counter"));
    setWindowTitle(QStringLiteral("Counter"));
    start_ = new QLineEdit(QString::number(s.startingNumber), this);
    start_->setValidator(new QIntValidator(start_));
    repeat_ = new QSpinBox(this);
    repeat_->setRange(1, 999);
    repeat_->setValue(std::clamp(s.repeatEach, 1, 999));
    before_ = new QLineEdit(s.textBefore, this);
    after_ = new QLineEdit(s.textAfter, this);
    zeros_ = new QSpinBox(this);
    zeros_->setRange(0, 9);
    zeros_->setValue(std::clamp(s.leadingZeros, 0, 9));

    start_->setObjectName(QStringLiteral("StartingNumber"));
    repeat_->setObjectName(QStringLiteral("RepeatEach"));
    before_->setObjectName(QStringLiteral("TextBefore"));
    after_->setObjectName(QStringLiteral("TextAfter"));
    zeros_->setObjectName(QStringLiteral("LeadingZeros"));
    start_->setWhatsThis(QStringLiteral("The number the first label of a run gets."));
    repeat_->setWhatsThis(QStringLiteral("How many labels in a row get the same number before it goes up by one."));
    before_->setWhatsThis(QStringLiteral("Text printed in front of the number."));
    after_->setWhatsThis(QStringLiteral("Text printed after the number."));
    zeros_->setWhatsThis(QStringLiteral("Pads the number with zeros to this many digits; 0 leaves it as it is."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Number"), start_);
    form->addRow(QStringLiteral("Repeat number for #of  labels?"), repeat_);
    form->addRow(QStringLiteral("Text  before"), before_);
    form->addRow(QStringLiteral("Text after"), after_);
    auto* zerosRow = new QHBoxLayout;
    zerosRow->addWidget(zeros_);
    zerosRow->addWidget(new QLabel(QStringLiteral("digits"), this));
    zerosRow->addStretch();
    form->addRow(QStringLiteral("Leading zeros to "), zerosRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
}

CounterSettings TCounterDialog::settings() const {
    CounterSettings s;
    bool ok = false;
    const int start = start_->text().toInt(&ok);
    s.startingNumber = ok ? start : 1;
    s.repeatEach = repeat_->value();
    s.textBefore = before_->text();
    s.textAfter = after_->text();
    s.leadingZeros = zeros_->value();
    return s;
}

}  // namespace qorvel::layout
