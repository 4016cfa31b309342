#include "bulk_edit_replace.h"

#include "data/filter_criteria.h"
#include "data/upper_text.h"
#include "engine/codepage.h"

namespace qorvel {

const std::array<ReplaceField, 18> kReplaceFields = {{
    {"Last Name", "LNAME"},
    {"First Name", "FNAME"},
    {"Middle Initial", "MIDDLE"},
    {"Title", "TITLE"},
    {"Organization", "ORG"},
    {"Address 1", "STREET"},
    {"Address 2", "STREET2"},
    {"City", "CITY"},
    {"State", "STATE"},
    {"Zip", "ZIP"},
    {"Country", "COUNTRY"},
    {"Phone 1", "PHONE"},
    {"Phone 2", "PHONE2"},
    {"Email", "EMAIL"},
    {"Fax", "FAX"},
    {"Codes", "CODES"},
    {"Comment 1", "USER1"},
    {"Comment 2", "USER2"},
}};

namespace {

QString inQuotes(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}  // namespace

QString replaceConfirmation(const ReplaceRequest& r) {
    const ReplaceField& f = kReplaceFields[size_t(r.field)];
    QString what;
    if (r.find.isEmpty()) {
        what = QStringLiteral("is empty ");
    } else {
        what = (r.contains ? QStringLiteral("contains: ") : QStringLiteral("exactly matches: ")) + inQuotes(r.find) +
               (r.caseSensitive ? QStringLiteral("  (case sensitive)") : QStringLiteral(" (not case sensitive)"));
    }
    QString action;
    if (r.replacement.isEmpty())
        action = r.matchingTextOnly ? QStringLiteral("and delete the matching text ")
                                    : QStringLiteral("and delete the entire field ");
    else
        action = (r.matchingTextOnly ? QStringLiteral("and replace only the matching text with ")
                                     : QStringLiteral("and replace the entire field with ")) +
                 inQuotes(r.replacement);
    return QStringLiteral("Find records where field ") + QLatin1String(f.display) + QLatin1Char('\n') + what +
           QLatin1Char('\n') + action;
}

QString searchExpression(const ReplaceRequest& r) {
    const QString f = QLatin1String(kReplaceFields[size_t(r.field)].field);
    if (r.find.isEmpty())
        return QStringLiteral("EMPTY(") + f + QLatin1Char(')');
    // Quoted so that any text the user types reads back as typed.
    const QString t = conditionLiteral(r.caseSensitive ? r.find : upper1252(r.find));
    if (r.contains)
        return r.caseSensitive ? t + QLatin1Char('$') + f
                               : QStringLiteral("upper(") + t + QStringLiteral(")$upper(") + f + QLatin1Char(')');
    const QString length = QString::number(r.find.size());
    return r.caseSensitive ? QStringLiteral("LEFT(") + f + QLatin1Char(',') + length + QStringLiteral(")==") + t
                           : QStringLiteral("LEFT(upper(") + f + QStringLiteral("),") + length +
                                 QStringLiteral(")==upper(") + t + QLatin1Char(')');
}

QString replaceOccurrences(const QString& value, const QString& find, const QString& replacement, bool caseSensitive) {
    // Upper-casing keeps every character in its place, so positions carry over.
    const QString haystack = caseSensitive ? value : upper1252(value);
    const QString needle = caseSensitive ? find : upper1252(find);
    QString out;
    qsizetype from = 0;
    for (qsizetype at = haystack.indexOf(needle, from); at >= 0; at = haystack.indexOf(needle, from)) {
        out += QStringView(value).mid(from, at - from);
        out += replacement;
        from = at + needle.size();
    }
    out += QStringView(value).mid(from);
    return out;
}

QString replaceRequestProblem(const ReplaceRequest& r) {
    for (const QString* text : {&r.find, &r.replacement}) {
        if (auto bytes = engine::cp1252::fromUtf8(text->toStdString()); !bytes)
            return QString::fromStdString(bytes.message());
    }
    return {};
}

BulkEditResult runSearchAndReplace(Dataset& table, const ReplaceRequest& r, const QString& filterExpression,
                                   const BulkProgress& progress) {
    BulkEditResult result;
    engine::Table* t = tableForRun(table, result);
    if (!t)
        return result;
    const int field = t->fieldIndex(kReplaceFields[size_t(r.field)].field);
    if (field < 0) {
        result.error =
            QStringLiteral("%1 has no field %2")
                .arg(QString::fromStdString(t->path()), QLatin1String(kReplaceFields[size_t(r.field)].field));
        return result;
    }
    const int width = t->fields()[size_t(field)].width;
    const int order = t->order();
    table.disableControls();
    t->setDeletedHidden(false);
    // The records are chosen before any is changed, as the condition reads them now.
    QString condition = searchExpression(r);
    if (r.matchingFilter && !filterExpression.isEmpty())
        condition = QLatin1Char('(') + filterExpression + QStringLiteral(").and.(") + condition + QLatin1Char(')');
    std::vector<uint32_t> records;
    engine::Status st = t->setOrder(0);
    if (st)
        st = t->setQuery(condition.toStdString());
    if (st)
        st = t->visibleRecords(records);
    if (auto cleared = t->setQuery({}); st)
        st = cleared;
    if (!st) {
        result.error = QString::fromStdString(st.message());
    } else {
        const QString find = r.find;
        const bool whole = !r.matchingTextOnly || find.isEmpty();
        result = editRecords(
            *t, records,
            [&](engine::Table& row, BulkEditResult& res) {
                if (row.deleted())
                    return RecordEdit::Skip;
                const QString value = whole ? r.replacement
                                            : replaceOccurrences(QString::fromStdString(row.getString(field)), find,
                                                                 r.replacement, r.caseSensitive);
                if (value.size() > width)
                    ++res.cut;
                if (auto set = row.setString(field, value.toStdString()); !set)
                    res.error = QString::fromStdString(set.message());
                return RecordEdit::Changed;
            },
            false, progress);
    }
    t->setDeletedHidden(true);
    (void)t->setOrder(order);
    table.enableControls();
    table.setOrder(order);
    table.first();
    return result;
}

}  // namespace qorvel
