#pragma once

#include "data/dataset.h"
#include "utilities/bulk_edit_record.h"

namespace qorvel {

enum class DeleteScope {
    All,                // the table is emptied at once
    MatchingFilter,     // the records of the filter
    NotMatchingFilter,  // every other record
};

// Deletes the records in scope. All empties the table and counts every record that
// was in it. Otherwise each record is given ISDEL and the deletion mark in one write;
// a record that already carries the mark is left alone and not counted. With no
// filter expression "matching" means every record. Not cancellable once started.
// The condition is empty afterwards (the caller applies its filter again).
BulkEditResult runDeleteRecords(Dataset& table, DeleteScope scope, const QString& filterExpression,
                                const BulkProgress& progress = {});

}  // namespace qorvel
