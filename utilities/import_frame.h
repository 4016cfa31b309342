#pragma once

#include "data/dataset.h"
#include "engine/status.h"

#include <QString>
#include <QStringList>
#include <functional>

// What every import shares: how a run reports to its window or terminal, how it appends
// in bulk, how it ends with the rebuild of the tags, and its final message.
namespace qorvel {

// The hooks a long run calls between units of work. Any may be empty.
struct RunFeedback {
    std::function<void(const QString& text)> step;  // the status line
    std::function<void(int percent)> gauge;
    std::function<bool()> cancelled;  // asked after each record; lets window messages run
    std::function<void(bool)> cancellable;  // false while Cancel would be ignored

    void showStep(const QString& text) const {
        if (step)
            step(text);
    }
    void showPercent(int percent) const {
        if (gauge)
            gauge(percent);
    }
    bool cancelRequested() const { return cancelled && cancelled(); }
    void allowCancel(bool on) const {
        if (cancellable)
            cancellable(on);
    }
};

// How an import run ended, and what the user is told.
struct ImportOutcome {
    enum class End { Complete, Cancelled, ReadError, WriteError, Failed };
    End end = End::Complete;
    qint64 imported = 0;     // records appended
    int cut = 0;             // values longer than their field
    QStringList unstorable;  // one line per value whose characters the table cannot hold
    QString detail;          // the reason behind an error, for the user
    bool indexesBuilt = false;
    QString indexProblem;    // why they were not
};

// The final information message: the run's end, the count of cut values, and the values
// with characters the table cannot hold: the first `listed` (more cannot be read in a
// message box), the rest counted.
QString importReport(const ImportOutcome& outcome, int listed = 12);

// The field object shown under this display label (letter case ignored), or nullptr.
const DatasetField* FieldByDisplayLabel(const Dataset& table, const QString& label);

// Starts appending to an open address table: its production index is closed and its file
// deleted, so records go in without index upkeep and a crash leaves an index that is
// missing (and rebuilt at the next open) rather than one that lacks keys.
engine::Status beginImportAppend(Dataset& destination);

// Ends the run and builds all 26 tags, the gauge following them; Cancel is ignored while
// they are built. The outcome says whether they were built, and if not why.
void finishImport(Dataset& destination, const RunFeedback& feedback, ImportOutcome& outcome);

// Clips a percentage from done of total into 0..100.
int percentOf(qint64 done, qint64 total);

}  // namespace qorvel
