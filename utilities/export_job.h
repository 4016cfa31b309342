#pragma once

#include "utilities/import_frame.h"

#include <QString>

namespace qorvel {

class AddressList;

enum class ExportFormat { Dbf, Text };

struct ExportRequest {
    QString target;
    ExportFormat format = ExportFormat::Dbf;
    bool fieldNames = false;  // text: the first line names the fields
};

struct ExportOutcome {
    qint64 written = 0;
    bool cancelled = false;
    QString error;  // not empty: nothing was left at the target; the reason
};

// Why the target cannot be written, or empty: "Must have a .DBF extension" for a DBF copy
// with another extension, "Cannot copy a file to itself!" for the open table.
QString exportTargetProblem(const QString& target, ExportFormat format, const QString& openTable);

// The question asked before an existing file is replaced.
QString overwriteQuestion(const QString& target);

// Copies the records the list shows (its filter, not deleted, in its order) to the target: a new DBF of the same structure with its memo file and no index, or
// comma-delimited text. The copy is written beside the target and put in its place at the
// end, so an error leaves no half-written file and the old one stays; a cancelled copy
// keeps the records written so far.
ExportOutcome runExport(AddressList& list, const ExportRequest& request, const RunFeedback& feedback);

// "There was an error copying" with the reason.
QString exportErrorMessage(const ExportOutcome& outcome);

}  // namespace qorvel
