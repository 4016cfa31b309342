#pragma once

#include "utilities/column_assignment.h"
#include "utilities/import_frame.h"
#include "utilities/text_encoding.h"

#include <QString>
#include <QVector>

namespace qorvel {

// One run of a text import, as the window or the batch command set it up.
struct TextImportRequest {
    QString path;
    TextEncoding encoding = TextEncoding::Utf8;
    bool headerRow = false;            // the first line holds field names and is not imported
    QVector<ImportTarget> targets;     // importTargets() of the destination
    ColumnAssignment assignment;       // columns of the file to targets
};

// Appends one record per line of the file to the open address table and rebuilds its
// tags. Cancel or an error keeps the records appended so far; the tags are rebuilt in
// every case.
ImportOutcome runTextImport(Dataset& destination, const TextImportRequest& request, const RunFeedback& feedback);

}  // namespace qorvel
