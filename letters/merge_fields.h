#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace qorvel::letters {

// A stored field of the record being merged, by its name ("LNAME"), as text without
// trailing blanks; "" for an empty or missing field.
using FieldReader = std::function<QString(const QString& field)>;

// The 22 merge field names in the order the editor offers them.
const QStringList& mergeFieldNames();

// "[" + name + "]": how a merge field stands in a letter.
QString mergeToken(const QString& name);

// Prefix, first name, middle initial with a period, last name: each present part
// followed by one blank ("Mr John Q. Smith "), empty for a record without a name.
QString FullName(const FieldReader& field);

// Name, title and organisation, street lines, city line and country, each present line
// ended by CR LF; empty for an empty record.
QString NameAndAddress(const FieldReader& field);

// Every merge field with its value for one record, in the order the names are
// replaced (full name first, the name-and-address block last).
using MergeValues = std::vector<std::pair<QString, QString>>;
MergeValues mergeValues(const FieldReader& field, const QDate& today);

// The two date fields.
QString todaysDate(const QDate& today);  // the program's short date pattern
QString longDate(const QDate& today);    // "Dec 8, 2026", month names of the locale

}  // namespace qorvel::letters
