#include "bulk_edit_case.h"

namespace qorvel {

const std::array<CaseField, 15> kCaseFields = {{
    {"Last", "LNAME"},
    {"First", "FNAME"},
    {"Middle", "MIDDLE"},
    {"Title", "TITLE"},
    {"Organization", "ORG"},
    {"Address 1", "STREET"},
    {"Address 2", "STREET2"},
    {"City", "CITY"},
    {"State/Province", "STATE"},
    {"Zip/Postal Code", "ZIP"},
    {"Country", "COUNTRY"},
    {"Prefix", "PREFIX"},
    {"Comment 1", "USER1"},
    {"Comment 2", "USER2"},
    {"Codes", "CODES"},
}};

namespace {

// UTF-8 keeps a to z as single bytes that no other character uses, so the stored
// value converts in place.
// Returns whether anything changed.
bool convertInPlace(std::string& s, CaseConversion conversion) {
    bool changed = false;
    const auto set = [&changed](char& c, char to) {
        changed |= c != to;
        c = to;
    };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (size_t i = 0; i < s.size(); ++i) {
        switch (conversion) {
        case CaseConversion::Upper: set(s[i], upper(s[i])); break;
        case CaseConversion::Lower: set(s[i], lower(s[i])); break;
        case CaseConversion::Capitalized: set(s[i], i == 0 || s[i - 1] == ' ' ? upper(s[i]) : lower(s[i])); break;
        }
    }
    return changed;
}

}  // namespace

QString convertCase(const QString& value, CaseConversion conversion) {
    std::string s = value.toStdString();
    convertInPlace(s, conversion);
    return QString::fromStdString(s);
}

BulkEditResult runCaseConversion(Dataset& table, const QStringList& fields, CaseConversion conversion, CaseScope scope,
                                 const BulkProgress& progress) {
    BulkEditResult result;
    engine::Table* t = tableForRun(table, result);
    if (!t)
        return result;
    std::vector<int> columns;
    for (const QString& f : fields) {
        const int i = t->fieldIndex(f.toStdString());
        if (i < 0) {
            result.error = QStringLiteral("%1 has no field %2").arg(QString::fromStdString(t->path()), f);
            return result;
        }
        columns.push_back(i);
    }
    const QString condition = table.query();
    const uint32_t current = table.recNo();
    std::vector<uint32_t> records;
    if (scope == CaseScope::CurrentRecord) {
        if (current > 0)
            records.push_back(current);
    } else {
        if (scope == CaseScope::AllRecords && !table.setQuery(QStringLiteral("!ISDEL"))) {
            result.error = table.lastError();
            return result;
        }
        if (auto st = t->visibleRecords(records); !st)
            result.error = QString::fromStdString(st.message());
    }
    if (result.error.isEmpty()) {
        table.disableControls();
        std::string value;
        result = editRecords(
            *t, records,
            [&](engine::Table& row, BulkEditResult& r) {
                bool changed = false;
                for (int c : columns) {
                    value = row.getString(c);
                    if (!convertInPlace(value, conversion))
                        continue;
                    if (auto st = row.setString(c, value); !st) {
                        r.error = QString::fromStdString(st.message());
                        break;
                    }
                    changed = true;
                }
                return changed ? RecordEdit::Changed : RecordEdit::Unchanged;
            },
            false, progress);
        table.enableControls();
    }
    if (table.query() != condition)
        table.setQuery(condition);
    if (current > 0)
        table.goToRecord(current);
    table.refresh();
    return result;
}

}  // namespace qorvel
