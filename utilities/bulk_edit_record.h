#pragma once

#include "engine/table.h"

#include <QString>
#include <functional>
#include <vector>

namespace qorvel {

// How a run over many records ended.
struct BulkEditResult {
    int done = 0;            // records the run counts (converted, replaced, deleted)
    int changed = 0;         // records written
    int cut = 0;             // values cut to the width of their field
    bool cancelled = false;  // the user stopped it
    QString error;           // why it stopped early; empty when it did not
};

// Writes the changes pending on the current record, and its index entries, at once.
// A record is never left half-changed: when the record itself cannot be written its
// changes are dropped (written = false); when only the index pages cannot follow,
// the record stands changed and the index keeps its unfinished mark until a later
// flush succeeds (or it is rebuilt on the next opening).
struct RecordCommit {
    bool written = false;
    QString error;  // empty on success
};
// With markDeleted the record also gets the deletion mark, in the same write.
RecordCommit commitRecord(engine::Table& table, bool markDeleted = false);

// The message a run shows when it stopped on an error; `changedWhat` says what
// happened to the records written ("converted", "deleted").
QString bulkEditFailure(const BulkEditResult& result, const QString& changedWhat);

// Calls the progress callback of a run and says whether to go on.
using BulkProgress = std::function<bool(int done, int total)>;

// What a run's change did to one record.
enum class RecordEdit {
    Skip,       // not the run's business; not counted
    Unchanged,  // counted, nothing to write
    Changed,    // counted and written
};
// Takes the records in turn: goes to each, lets `change` set its fields (it may add
// to result.cut, or set result.error to stop the run before the record is written),
// writes it, and reports progress after each record. Stops at the first failure or
// when progress returns false; the record in hand is finished first.
using RecordChange = std::function<RecordEdit(engine::Table& table, BulkEditResult& result)>;
BulkEditResult editRecords(engine::Table& table, const std::vector<uint32_t>& records, const RecordChange& change,
                           bool markDeleted, const BulkProgress& progress);

}  // namespace qorvel
