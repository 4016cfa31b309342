#include "list_record_source.h"

ListRecordSource ListRecordSource::addressFields() {
    ListRecordSource s;
    const char* const fields[][2] = {
        {"LNAME", "Last Name"}, {"FNAME", "First Name"}, {"MIDDLE", "Middle"},  {"PREFIX", "Prefix"},
        {"TITLE", "Title"},     {"ORG", "Organization"}, {"STREET", "Address 1"}, {"STREET2", "Address 2"},
        {"CITY", "City"},       {"STATE", "State"},      {"ZIP", "Zip/Postal Code"}, {"COUNTRY", "Country"},
        {"PHONE", "Phone 1"},
    };
    for (const auto& f : fields)
        s.list.push_back(Field{QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), 'C', true, 0});
    s.list.push_back(Field{QStringLiteral("MEMO"), QStringLiteral("MEMO"), 'M', false, 0});
    return s;
}

std::optional<QString> ListRecordSource::text(const QString& fieldName) const {
    for (const Field& f : list)
        if (f.name == fieldName)
            return values.value(fieldName);
    return std::nullopt;
}
