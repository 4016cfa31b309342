#pragma once

#include "layout/counter_label.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace qorvel::layout {

// "Counter": where a running number starts, how often each number repeats, the
// text around it and how many digits it is padded to.
class TCounterDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCounterDialog(const CounterSettings& settings, QWidget* parent = nullptr);
    CounterSettings settings() const;
    static constexpr int kHelpTopic = 2011;

private:
    QLineEdit *start_, *before_, *after_;
    QSpinBox *repeat_, *zeros_;
};

}  // namespace qorvel::layout
