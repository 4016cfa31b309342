#include "date_time_label.h"

#include "data/stored_date.h"

#include <QLocale>
#include <QMenu>

namespace qorvel::layout {

TGDateTimeLabel::TGDateTimeLabel(QWidget* parent) : TGBaseLabel(parent) {}

void TGDateTimeLabel::SetDateFormat(TGDateFormat f) {
    dateFormat_ = f;
    update();
}

void TGDateTimeLabel::SetTimeFormat(TGTimeFormat f) {
    timeFormat_ = f;
    update();
}

QString TGDateTimeLabel::TextAt(const QDateTime& when) const {
    const QLocale locale = QLocale::system();
    QString text;
    if (dateFormat_ == dtfDateShort)
        text = when.date().toString(ShortDatePattern());
    else if (dateFormat_ == dtfDateLong)
        text = locale.toString(when.date(), QLocale::LongFormat);
    if (timeFormat_ != dtfTimeNone)
        text += QLatin1Char(' ') +
                locale.toString(when.time(), timeFormat_ == dtfTimeShort ? QLocale::ShortFormat : QLocale::LongFormat);
    return text;
}

void TGDateTimeLabel::BuildMenu(QMenu& m) {
    AddTextItems(m);
    m.addSeparator();
    QMenu* date = m.addMenu(QStringLiteral("Date Format"));
    const struct {
        const char* text;
        TGDateFormat value;
    } dates[] = {{"No Date", dtfDateNone}, {"Windows Short Date", dtfDateShort}, {"Windows Long Date", dtfDateLong}};
    for (const auto& d : dates)
        AddMenuItem(*date, QString::fromLatin1(d.text), [this, v = d.value] { SetDateFormat(v); }, true);
    QMenu* time = m.addMenu(QStringLiteral("Time Format"));
    const struct {
        const char* text;
        TGTimeFormat value;
    } times[] = {{"No Time", dtfTimeNone}, {"Windows Short Time", dtfTimeShort}, {"Windows Long Time", dtfTimeLong}};
    for (const auto& t : times)
        AddMenuItem(*time, QString::fromLatin1(t.text), [this, v = t.value] { SetTimeFormat(v); }, true);
}

void TGDateTimeLabel::UpdateMenu() {
    TGBaseLabel::UpdateMenu();
    CheckMenuItems({{"No Date", dateFormat_ == dtfDateNone},
                    {"Windows Short Date", dateFormat_ == dtfDateShort},
                    {"Windows Long Date", dateFormat_ == dtfDateLong},
                    {"No Time", timeFormat_ == dtfTimeNone},
                    {"Windows Short Time", timeFormat_ == dtfTimeShort},
                    {"Windows Long Time", timeFormat_ == dtfTimeLong}});
}

}  // namespace qorvel::layout
