#pragma once

#include "utilities/column_assignment.h"
#include "utilities/delimited_reader.h"

#include <QString>
#include <QVector>

namespace qorvel {

// A value that held characters the table (Windows-1252 text) cannot store.
struct UnstorableValue {
    int target = -1;     // index into the targets
    QString original;    // as the file gives it
    QString stored;      // what goes into the field instead
    QString characters;  // the characters that could not be stored, each once
};

// The field values one record of the file gives.
struct ImportValues {
    QVector<QString> values;  // one per target; empty leaves the field blank
    int cut = 0;              // values longer than their field, cut to its width
    QVector<UnstorableValue> unstorable;
};

// Turns records into field values. A value is trimmed, its line breaks become spaces,
// characters Windows-1252 lacks become their unaccented letter ("ő" → "o") or "?" and
// are reported, and it is cut to its field's width. Pieces past the column count, and
// columns without a target, are never used.
class ImportConverter {
public:
    ImportConverter(QVector<ImportTarget> targets, ColumnAssignment assignment);

    void convert(const DelimitedRecord& record, ImportValues& out) const;
    const QVector<ImportTarget>& targets() const { return targets_; }

private:
    QVector<ImportTarget> targets_;
    ColumnAssignment assignment_;
};

// One line of the import's report, e.g.
// Line 12, First Name: "Łukasz" was stored as "?ukasz" (Ł cannot be stored).
QString describeUnstorable(qint64 line, const ImportTarget& target, const UnstorableValue& value);

// The line the final message gets when values were cut; empty for none.
QString cutValuesLine(int count);

}  // namespace qorvel
