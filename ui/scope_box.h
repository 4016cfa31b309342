#pragma once

#include "data/record_scope.h"

#include <QGroupBox>
#include <QString>

class QCheckBox;
class QRadioButton;

namespace qorvel {

// "What to Print": the records a print run covers, as RecordScope's choices and
// "Start from current record". The window says what each means for what it prints,
// which choices it offers and which is checked first.
class ScopeBox : public QGroupBox {
    Q_OBJECT
public:
    // The "What's this?" text of each control.
    struct Texts {
        QString allRecords, matchingFilter, currentRecord, startFromCurrent;
    };
    ScopeBox(const Texts& texts, QWidget* parent);

    QRadioButton* button(RecordScope::Choice choice) const;
    QCheckBox* startFromCurrentBox() const { return startFromCurrent_; }
    RecordScope scope() const;
    // A further option under the choices.
    void addOption(QWidget* option);

signals:
    // A choice or "Start from current record" was clicked.
    void clicked();

private:
    QRadioButton *all_, *filter_, *current_;
    QCheckBox* startFromCurrent_;
};

}  // namespace qorvel
