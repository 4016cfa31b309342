#include "utilities/dbf_import.h"

#include "data/stored_date.h"

namespace qorvel {

QVector<DbfTarget> dbfImportTargets(const Dataset& destination) {
    QVector<DbfTarget> out;
    auto add = [&out](const DatasetField& f, const QString& label) {
        out.append(DbfTarget{f.name, label, f.type, f.size});
    };
    for (const DatasetField& f : destination.fields()) {
        if (!f.calculated && f.visible && f.name != QLatin1String("ISDEL") && f.name != QLatin1String("TAG"))
            add(f, f.displayLabel);
    }
    if (const DatasetField* date = destination.field(QStringLiteral("DATE")); date && !date->visible)
        add(*date, QStringLiteral("Date"));
    if (const DatasetField* memo = destination.field(QStringLiteral("MEMO")); memo && !memo->visible)
        add(*memo, QStringLiteral("Memo"));
    return out;
}

bool acceptsSource(const DbfTarget& target, const SourceField& source) {
    if (target.type == 'M')
        return source.type == 'M';
    if (target.field == QLatin1String("DATE"))
        return source.type == 'D' || source.type == 'C';
    return source.type != 'M';
}

ColumnAssignment proposeDbfAssignment(const QVector<SourceField>& sources, const QVector<DbfTarget>& targets) {
    ColumnAssignment a(static_cast<int>(sources.size()), static_cast<int>(targets.size()));
    for (int s = 0; s < sources.size(); ++s) {
        for (int t = 0; t < targets.size(); ++t) {
            if (a.columnOf(t) >= 0 || !acceptsSource(targets[t], sources[s]))
                continue;
            const bool named = targets[t].field.compare(sources[s].name, Qt::CaseInsensitive) == 0 ||
                               targets[t].label.compare(sources[s].name, Qt::CaseInsensitive) == 0;
            if (named || (sources[s].type == 'M' && targets[t].type == 'M')) {
                a.assign(t, s);
                break;
            }
        }
    }
    return a;
}

namespace {

// The text a source value becomes in the target.
QString valueFor(const engine::Table& from, const SourceField& source, const DbfTarget& target) {
    const QString text = QString::fromStdString(from.getString(source.index));
    if (target.field == QLatin1String("DATE"))
        return ToStoredDate(text);
    if (source.type == 'D')
        return StoredDateToDisplay(text);
    return text;
}

}  // namespace

ImportOutcome runDbfImport(Dataset& destination, DbfSource& source, const QVector<DbfTarget>& targets,
                           const ColumnAssignment& assignment, const RunFeedback& feedback) {
    struct Pair {
        SourceField source;
        DbfTarget target;
        int field;
    };
    QVector<Pair> pairs;
    const engine::Table* to = destination.table();
    for (int t = 0; t < targets.size(); ++t) {
        const int s = assignment.columnOf(t);
        if (s >= 0 && s < source.fields.size() && to)
            pairs.append(Pair{source.fields[s], targets[t], to->fieldIndex(targets[t].field.toStdString())});
    }
    const RecordCopy copy = [&pairs](engine::Table& from, engine::Table& into, int& cut) {
        for (const Pair& p : pairs) {
            if (p.target.type == 'M') {
                auto memo = from.getMemo(p.source.index);
                if (!memo)
                    return memo.status();
                if (!memo->empty()) {
                    if (auto st = into.setMemo(p.field, *memo); !st)
                        return st;
                }
                continue;
            }
            if (auto st = setCut(into, p.field, valueFor(from, p.source, p.target), cut); !st)
                return st;
        }
        return engine::Status::Ok();
    };
    return appendFromSource(destination, source, copy, feedback);
}

}  // namespace qorvel
