#include "bulk_edit_record.h"

namespace qorvel {

namespace {
// Records between flushes of the index pages: few enough that a crash costs little,
// many enough that the flush's own writes do not dominate a run.
constexpr int kFlushEvery = 256;
}  // namespace

engine::Table* tableForRun(Dataset& table, BulkEditResult& result) {
    engine::Table* t = table.table();
    if (!t)
        result.error = QStringLiteral("No address table is open");
    else if (table.isEditing() && !table.post())
        result.error = table.lastError();
    return result.error.isEmpty() ? t : nullptr;
}

RecordCommit commitRecord(engine::Table& table, bool markDeleted) {
    if (auto st = markDeleted ? table.deleteRecord() : table.post(); !st) {
        table.cancel();
        return {false, QString::fromStdString(st.message())};
    }
    return {true, {}};
}

QString bulkEditFailure(const BulkEditResult& result, const QString& changedWhat) {
    return QStringLiteral(
               "The run stopped at an error:\n%1\n\n%2 records were %3 before it; every other record is "
               "as it was.")
        .arg(result.error)
        .arg(result.changed)
        .arg(changedWhat);
}

BulkEditResult editRecords(engine::Table& table, const std::vector<uint32_t>& records, const RecordChange& change,
                           bool markDeleted, const BulkProgress& progress) {
    BulkEditResult result;
    const int total = int(records.size());
    int unflushed = 0;
    const auto flush = [&] {
        unflushed = 0;
        if (auto st = table.flush(); !st && result.error.isEmpty())
            result.error = QString::fromStdString(st.message());
        return result.error.isEmpty();
    };
    for (int i = 0; i < total; ++i) {
        auto there = table.goTo(records[size_t(i)]);
        if (!there) {
            result.error = QString::fromStdString(there.message());
            break;
        }
        // A record the run's own changes took out of view is left alone.
        if (*there) {
            const RecordEdit edit = change(table, result);
            if (!result.error.isEmpty()) {
                table.cancel();
                break;
            }
            if (edit == RecordEdit::Unchanged)
                ++result.done;
            if (edit == RecordEdit::Changed) {
                const RecordCommit commit = commitRecord(table, markDeleted);
                if (!commit.written) {
                    result.error = commit.error;
                    break;
                }
                ++result.done;
                ++result.changed;
                if (++unflushed == kFlushEvery && !flush())
                    break;
            }
        }
        if (progress && !progress(i + 1, total) && i + 1 < total) {
            result.cancelled = true;
            break;
        }
    }
    flush();
    return result;
}

}  // namespace qorvel
