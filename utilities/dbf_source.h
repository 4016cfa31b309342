#pragma once

#include "engine/table.h"
#include "utilities/import_frame.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace qorvel {

// A field of a table being imported from.
struct SourceField {
    QString name;  // upper case, as the file spells it
    char type = 'C';  // C L N D M; fields of other types are not offered
    int width = 0;
    int index = -1;  // in the engine table
};

// A DBF file opened read-only for an import; deleted records are skipped.
struct DbfSource {
    std::unique_ptr<engine::Table> table;
    QVector<SourceField> fields;
    QString problem;  // not empty: the file cannot be imported; the message to show

    bool ok() const { return problem.isEmpty(); }
    bool hasField(const QString& name) const;
    const SourceField* field(const QString& name) const;
};

// Opens the file. A file that cannot be opened (not a DBF, damaged, its memo file
// missing, in use) gives "Unable to open the file " + path and the reason; one without
// records that are not deleted gives "There are no records in " + path.
DbfSource openDbfSource(const QString& path);

// The same file, compared as the file system spells it or without regard to case.
bool sameFile(const QString& a, const QString& b);

// Fills the new destination record from the current source record; returns an error to
// stop the run. cut counts values longer than their field.
using RecordCopy = std::function<engine::Status(engine::Table& source, engine::Table& destination, int& cut)>;

// The frame both DBF imports share: the index dropped, one new record per source record
// that is not deleted, the gauge by record number, cancel after any record, the tags rebuilt.
ImportOutcome appendFromSource(Dataset& destination, DbfSource& source, const RecordCopy& copy,
                               const RunFeedback& feedback);

// Sets a character field to text cut to its width, counting the cut.
engine::Status setCut(engine::Table& table, int field, const QString& text, int& cut);

}  // namespace qorvel
