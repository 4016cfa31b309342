#pragma once

#include "utilities/column_assignment.h"
#include "utilities/dbf_source.h"
#include "utilities/import_frame.h"

#include <QString>
#include <QVector>

namespace qorvel {

// A field of the address table that can take a field of the source: a row of the match grid.
struct DbfTarget {
    QString field;  // "LNAME"
    QString label;  // "Last Name"
    char type = 'C';
    int width = 0;
};

// The rows of the match grid: the visible stored fields of the table, then the date and
// the memo (hidden in the main window, yet worth importing). ISDEL and TAG never take values.
QVector<DbfTarget> dbfImportTargets(const Dataset& destination);

// Whether the target can take values of the source field: the memo only a memo, the date
// a date or text, every other field anything but a memo.
bool acceptsSource(const DbfTarget& target, const SourceField& source);

// The first proposal of assignments: each source field goes to the first free target
// whose field name or display label equals its name (letter case ignored) and that accepts
// it; a memo goes to the memo.
ColumnAssignment proposeDbfAssignment(const QVector<SourceField>& sources, const QVector<DbfTarget>& targets);

// Appends one record per record of the source that is not deleted, copying the assigned
// fields as text (numbers and logicals in their text form, dates in the short-date form,
// or in the stored form for the date field), cut to the target's width. The tags are
// rebuilt in every case.
ImportOutcome runDbfImport(Dataset& destination, DbfSource& source, const QVector<DbfTarget>& targets,
                           const ColumnAssignment& assignment, const RunFeedback& feedback);

}  // namespace qorvel
