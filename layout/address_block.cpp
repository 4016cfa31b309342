#include "address_block.h"

#include "data/text_trim.h"

namespace qorvel::layout {

namespace {

// Upper case of the letters a to z only, as address blocks have always been printed.
QString upperAscii(QString s) {
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

struct FieldMissing {};

}  // namespace

QStringList composeAddress(const AddressOptions& o,
                           const std::function<std::optional<QString>(const QString& field)>& valueOf) {
    QStringList lines;
    auto v = [&](const char* field) {
        const std::optional<QString> value = valueOf(QString::fromLatin1(field));
        if (!value)
            throw FieldMissing{};
        return *value;
    };
    auto L = [](const QString& s) { return TrimLeft(s); };
    auto add = [&](const QString& line) {
        if (!line.isEmpty())
            lines << line;
    };
    const QString blank = QStringLiteral(" ");
    const bool zipWithCity = o.useZip && (o.zipOptions == zoAfterState || o.zipOptions == zoBeforeCity);
    const bool zipWithCountry = o.useZip && (o.zipOptions == zoAfterCountry || o.zipOptions == zoBeforeCountry);
    try {
        if (o.useName) {
            QString m = v("MIDDLE");
            if (!TrimBoth(m).isEmpty())
                m += QLatin1Char('.');
            add(L(v("PREFIX") + blank) + L(v("FNAME") + blank) + L(m + blank) + L(v("LNAME") + blank));
        }
        if (o.useTitle)
            add(v("TITLE"));
        if (o.useCompany)
            add(v("ORG"));
        if (o.useStreet)
            add(v("STREET"));
        if (o.useStreet2)
            add(v("STREET2"));
        if (o.useCityState && o.useZip && o.zipOptions == zoAfterState) {
            const QString line = L(v("CITY") + blank) + blank + L(v("STATE") + blank) + L(v("ZIP"));
            if (!TrimBoth(line).isEmpty())
                add(line);
        } else if (o.useCityState && o.useZip && o.zipOptions == zoBeforeCity) {
            add(L(v("ZIP") + blank) + L(v("CITY") + blank) + L(v("STATE") + blank));
        } else if (o.useCityState) {
            add(L(v("CITY") + blank) + L(v("STATE")));
        } else if (zipWithCity) {
            add(L(v("ZIP")));
        }
        if (o.useCountry && o.useZip && o.zipOptions == zoAfterCountry)
            add(L(v("COUNTRY") + blank) + L(v("ZIP")));
        else if (o.useCountry && o.useZip && o.zipOptions == zoBeforeCountry)
            add(L(v("ZIP") + blank) + L(v("COUNTRY")));
        else if (o.useCountry)
            add(L(v("COUNTRY")));
        else if (zipWithCountry)
            add(L(v("ZIP")));
        if (o.usePhone)
            add(v("PHONE"));
    } catch (const FieldMissing&) {
        // A record without one of the fields gives the lines before it.
    }
    if (o.upperCase)
        for (QString& line : lines)
            line = upperAscii(line);
    return lines;
}

}  // namespace qorvel::layout
