#include "ui/scope_box.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

ScopeBox::ScopeBox(const Texts& texts, QWidget* parent) : QGroupBox(QStringLiteral("What to Print"), parent) {
    setObjectName(QStringLiteral("WhatToPrint"));
    all_ = new QRadioButton(RecordScope::caption(RecordScope::Choice::AllRecords), this);
    all_->setObjectName(QStringLiteral("AllRecords"));
    all_->setWhatsThis(texts.allRecords);
    filter_ = new QRadioButton(RecordScope::caption(RecordScope::Choice::MatchingFilter), this);
    filter_->setObjectName(QStringLiteral("MatchingFilter"));
    filter_->setWhatsThis(texts.matchingFilter);
    current_ = new QRadioButton(RecordScope::caption(RecordScope::Choice::CurrentRecord), this);
    current_->setObjectName(QStringLiteral("CurrentRecord"));
    current_->setWhatsThis(texts.currentRecord);
    startFromCurrent_ = new QCheckBox(QStringLiteral("Start from current record"), this);
    startFromCurrent_->setObjectName(QStringLiteral("StartFromCurrent"));
    startFromCurrent_->setWhatsThis(texts.startFromCurrent);
    auto* layout = new QVBoxLayout(this);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(all_), static_cast<QAbstractButton*>(filter_),
                               static_cast<QAbstractButton*>(current_), static_cast<QAbstractButton*>(startFromCurrent_)}) {
        layout->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, &ScopeBox::clicked);
    }
}

QRadioButton* ScopeBox::button(RecordScope::Choice choice) const {
    switch (choice) {
    case RecordScope::Choice::AllRecords: return all_;
    case RecordScope::Choice::MatchingFilter: return filter_;
    case RecordScope::Choice::CurrentRecord: return current_;
    }
    return nullptr;
}

RecordScope ScopeBox::scope() const {
    RecordScope s;
    s.choice = current_->isChecked()  ? RecordScope::Choice::CurrentRecord
               : filter_->isChecked() ? RecordScope::Choice::MatchingFilter
                                      : RecordScope::Choice::AllRecords;
    s.startFromCurrent = startFromCurrent_->isChecked();
    return s;
}

void ScopeBox::addOption(QWidget* option) { layout()->addWidget(option); }

}  // namespace qorvel
