#pragma once

#include "data/dataset.h"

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

// The table a run works on, with an edit pending in the window saved first. Null,
// with result.error saying why, when no table is open or the edit cannot be saved.
engine::Table* tableForRun(Dataset& table, BulkEditResult& result);

// Writes the changes pending on the current record, with its index entries, in one
// go: when the record cannot be written its changes are dropped (written = false),
// so a record is never left half-changed.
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
// Index pages go to disk every few hundred records and at the end. Until they do the
// index file carries its unfinished mark, so a crash meanwhile leaves an index that
// is rebuilt on opening; when they cannot be written (a full disk), the run stops and
// they follow at the next successful flush (at the latest when the table closes).
using RecordChange = std::function<RecordEdit(engine::Table& table, BulkEditResult& result)>;
BulkEditResult editRecords(engine::Table& table, const std::vector<uint32_t>& records, const RecordChange& change,
                           bool markDeleted, const BulkProgress& progress);

}  // namespace qorvel
