#include "counter_label.h"

#include "data/dialog_service.h"
#include "layout/counter_dialog.h"

#include <QMenu>

namespace qorvel::layout {

TGCounterLabel::TGCounterLabel(QWidget* parent) : TGBaseLabel(parent) {}

void TGCounterLabel::SetTextBefore(const QString& t) {
    textBefore_ = t;
    update();
}

void TGCounterLabel::SetTextAfter(const QString& t) {
    textAfter_ = t;
    update();
}

void TGCounterLabel::SetStartingnumber(int n) {
    startingNumber_ = n;
    FirstRecord();
}

void TGCounterLabel::SetLeadingZeros(int n) {
    leadingZeros_ = n;
    update();
}

QString TGCounterLabel::CounterText() const {
    QString number;
    if (leadingZeros_ > 0) {
        // "%n.nd": at least n digits, zero-padded; the sign stays in front.
        // A damaged layout's digit count stays within what a label can show.
        number = QString::number(std::abs(qint64(value_))).rightJustified(std::min(leadingZeros_, 255), QLatin1Char('0'));
        if (value_ < 0)
            number.prepend(QLatin1Char('-'));
    } else {
        number = QString::number(value_);
    }
    return textBefore_ + number + textAfter_;
}

void TGCounterLabel::NextRecord() {
    ++count_;
    // A RepeatEach of 0 or less is never reached: the number stays.
    if (count_ == repeatEach_) {
        ++value_;
        count_ = 0;
        update();
    }
}

void TGCounterLabel::FirstRecord() {
    value_ = startingNumber_;
    count_ = 0;
    update();
}

void TGCounterLabel::BuildMenu(QMenu& m) {
    AddTextItems(m);
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Counter Settings"), [this] { CounterSettingsCommand(); });
    m.addSeparator();
    AddRotationMenu(m);
}

void TGCounterLabel::CounterSettingsCommand() {
    TCounterDialog dialog(CounterSettings{startingNumber_, repeatEach_, textBefore_, textAfter_, leadingZeros_});
    if (!dialogs().showWindow(dialog))
        return;
    const CounterSettings s = dialog.settings();
    SetStartingnumber(s.startingNumber);
    repeatEach_ = s.repeatEach;
    textBefore_ = s.textBefore;
    textAfter_ = s.textAfter;
    leadingZeros_ = s.leadingZeros;
    SetShownCaption(CounterText());
    if (Angle() == 0) {
        SetWidth(10);
        GrowToText();
    }
    update();
    Changed();
}

}  // namespace qorvel::layout
