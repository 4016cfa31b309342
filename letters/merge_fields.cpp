#include "letters/merge_fields.h"

#include "data/stored_date.h"
#include "data/text_trim.h"

#include <QLocale>

namespace qorvel::letters {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString f(const FieldReader& field, const char* name) { return field(QLatin1String(name)); }

}  // namespace

const QStringList& mergeFieldNames() {
    static const QStringList names = {
        QStringLiteral("Full Name"),      QStringLiteral("Name and Address"), QStringLiteral("First"),
        QStringLiteral("Last"),           QStringLiteral("Middle"),           QStringLiteral("Prefix"),
        QStringLiteral("Title"),          QStringLiteral("Organization"),     QStringLiteral("Street"),
        QStringLiteral("Street 2"),       QStringLiteral("City+State+Zip"),   QStringLiteral("City"),
        QStringLiteral("State"),          QStringLiteral("Province"),         QStringLiteral("Zip"),
        QStringLiteral("Postal Code"),    QStringLiteral("Country"),          QStringLiteral("Phone"),
        QStringLiteral("Fax"),            QStringLiteral("E-Mail"),           QStringLiteral("Today's Date"),
        QStringLiteral("Long Date"),
    };
    return names;
}

QString mergeToken(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QString FullName(const FieldReader& field) {
    QString middle = f(field, "MIDDLE");
    if (!middle.isEmpty())
        middle += QLatin1Char('.');
    QString out;
    for (const QString& part : {f(field, "PREFIX"), f(field, "FNAME"), middle, f(field, "LNAME")})
        out += TrimLeft(part + QLatin1Char(' '));
    return out;
}

QString NameAndAddress(const FieldReader& field) {
    QString out;
    auto line = [&out](const QString& text) {
        if (!text.isEmpty())
            out += text + kLineEnd;
    };
    line(FullName(field));
    QString title = f(field, "TITLE");
    const QString org = f(field, "ORG");
    if (!org.isEmpty())
        title = title.isEmpty() ? org : title + QStringLiteral(",  ") + org;
    line(title);
    line(f(field, "STREET"));
    line(f(field, "STREET2"));
    const QString city = f(field, "CITY"), zip = f(field, "ZIP");
    QString state = f(field, "STATE");
    if (!state.isEmpty())
        state += QLatin1Char(' ');
    if (!(city + state + zip).isEmpty())
        line(TrimBoth(city + QLatin1Char(' ') + state + QLatin1Char(' ') + zip));
    line(f(field, "COUNTRY"));
    return out;
}

QString todaysDate(const QDate& today) { return today.toString(ShortDatePattern()); }

QString longDate(const QDate& today) { return QLocale().toString(today, QStringLiteral("MMM d, yyyy")); }

MergeValues mergeValues(const FieldReader& field, const QDate& today) {
    const QString state = f(field, "STATE"), zip = f(field, "ZIP");
    return {
        {QStringLiteral("Full Name"), FullName(field)},
        {QStringLiteral("First"), f(field, "FNAME")},
        {QStringLiteral("Last"), f(field, "LNAME")},
        {QStringLiteral("Middle"), f(field, "MIDDLE")},
        {QStringLiteral("Prefix"), f(field, "PREFIX")},
        {QStringLiteral("Title"), f(field, "TITLE")},
        {QStringLiteral("Organization"), f(field, "ORG")},
        {QStringLiteral("Street"), f(field, "STREET")},
        {QStringLiteral("Street 2"), f(field, "STREET2")},
        {QStringLiteral("City+State+Zip"),
         TrimBoth(f(field, "CITY") + QLatin1Char(' ') + state + QLatin1Char(' ') + zip)},
        {QStringLiteral("City"), f(field, "CITY")},
        {QStringLiteral("State"), state},
        {QStringLiteral("Province"), state},
        {QStringLiteral("Zip"), zip},
        {QStringLiteral("Postal Code"), zip},
        {QStringLiteral("Country"), f(field, "COUNTRY")},
        {QStringLiteral("Phone"), f(field, "PHONE")},
        {QStringLiteral("Fax"), f(field, "FAX")},
        {QStringLiteral("E-Mail"), f(field, "EMAIL")},
        {QStringLiteral("Today's Date"), todaysDate(today)},
        {QStringLiteral("Long Date"), longDate(today)},
        {QStringLiteral("Name and Address"), NameAndAddress(field)},
    };
}

}  // namespace qorvel::letters
