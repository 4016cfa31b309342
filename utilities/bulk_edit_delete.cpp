#include "bulk_edit_delete.h"

namespace qorvel {

BulkEditResult runDeleteRecords(Dataset& table, DeleteScope scope, const QString& filterExpression,
                                const BulkProgress& progress) {
    BulkEditResult result;
    engine::Table* t = tableForRun(table, result);
    if (!t)
        return result;
    const int isdel = t->fieldIndex("ISDEL");
    if (isdel < 0) {
        result.error = QString::fromStdString(t->path()) + QStringLiteral(" has no field ISDEL");
        return result;
    }
    // Without a filter every record matches it, so none is outside it.
    if (scope == DeleteScope::NotMatchingFilter && filterExpression.isEmpty())
        return result;
    QString condition;
    if (scope == DeleteScope::MatchingFilter)
        condition = filterExpression;
    else if (scope == DeleteScope::NotMatchingFilter)
        condition = QStringLiteral(".not.(") + filterExpression + QLatin1Char(')');
    table.disableControls();
    t->setDeletedHidden(false);
    engine::Status st = t->setQuery(condition.toStdString());
    if (st && scope == DeleteScope::All) {
        const int total = int(t->queryRecordCount());
        st = t->zap();
        if (st) {
            result.done = result.changed = total;
            if (progress)
                progress(total, total);
        }
    } else if (st) {
        std::vector<uint32_t> records;
        st = t->visibleRecords(records);
        if (st) {
            result = editRecords(
                *t, records,
                [isdel](engine::Table& row, BulkEditResult& r) {
                    if (row.deleted())
                        return RecordEdit::Skip;
                    if (auto set = row.setLogical(isdel, true); !set)
                        r.error = QString::fromStdString(set.message());
                    return RecordEdit::Changed;
                },
                true, progress);
        }
    }
    if (!st)
        result.error = QString::fromStdString(st.message());
    (void)t->setQuery({});
    t->setDeletedHidden(true);
    table.enableControls();
    table.setQuery({});
    table.first();
    return result;
}

}  // namespace qorvel
