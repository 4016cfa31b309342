#pragma once

#include "layout/base_label.h"

#include <QDateTime>
#include <functional>

namespace qorvel::layout {

// The date and/or time of printing, in the desktop's patterns.
class TGDateTimeLabel : public TGBaseLabel {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TGDateFormat DateFormat READ DateFormat WRITE SetDateFormat)
    Q_PROPERTY(qorvel::layout::TGTimeFormat TimeFormat READ TimeFormat WRITE SetTimeFormat)

public:
    Q_INVOKABLE explicit TGDateTimeLabel(QWidget* parent = nullptr);

    TGDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TGDateFormat f);
    TGTimeFormat TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(TGTimeFormat f);

    // The text for a moment: the date, then a blank and the time when there is one
    // (so a time without a date starts with a blank).
    QString TextAt(const QDateTime& when) const;
    // The clock; tests replace it.
    static inline std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

protected:
    QString CurrentCaption(const ElementCanvas&) override { return TextAt(Now()); }
    void BuildMenu(QMenu& menu) override;
    void UpdateMenu() override;

private:
    TGDateFormat dateFormat_ = dtfDateShort;
    TGTimeFormat timeFormat_ = dtfTimeNone;
};

}  // namespace qorvel::layout
