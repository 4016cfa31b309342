#pragma once

#include "layout/base_label.h"

namespace qorvel::layout {

// What the "Counter" window edits.
struct CounterSettings {
    int startingNumber = 1;
    int repeatEach = 1;
    QString textBefore, textAfter;
    int leadingZeros = 0;
};

// A running number: the first RepeatEach labels of a run get Startingnumber, the
// next RepeatEach the number after it, and so on.
class TGCounterLabel : public TGBaseLabel {
    Q_OBJECT
    Q_PROPERTY(QString TextBefore READ TextBefore WRITE SetTextBefore)
    Q_PROPERTY(QString TextAfter READ TextAfter WRITE SetTextAfter)
    Q_PROPERTY(int Startingnumber READ Startingnumber WRITE SetStartingnumber)
    Q_PROPERTY(int RepeatEach READ RepeatEach WRITE SetRepeatEach)
    Q_PROPERTY(int LeadingZeros READ LeadingZeros WRITE SetLeadingZeros)

public:
    Q_INVOKABLE explicit TGCounterLabel(QWidget* parent = nullptr);

    QString TextBefore() const { return textBefore_; }
    void SetTextBefore(const QString& t);
    QString TextAfter() const { return textAfter_; }
    void SetTextAfter(const QString& t);
    int Startingnumber() const { return startingNumber_; }
    // Restarts the count.
    void SetStartingnumber(int n);
    int RepeatEach() const { return repeatEach_; }
    void SetRepeatEach(int n) { repeatEach_ = n; }
    int LeadingZeros() const { return leadingZeros_; }
    void SetLeadingZeros(int n);

    int CurrentValue() const { return value_; }
    // TextBefore + the current value (zero-padded to LeadingZeros digits) + TextAfter.
    QString CounterText() const;

    void NextRecord() override;
    void FirstRecord() override;
    void CounterSettingsCommand();

protected:
    QString CurrentCaption(const ElementCanvas&) override { return CounterText(); }
    void BuildMenu(QMenu& menu) override;

private:
    QString textBefore_, textAfter_;
    int startingNumber_ = 1, repeatEach_ = 1, leadingZeros_ = 0;
    int value_ = 1, count_ = 0;
};

}  // namespace qorvel::layout
