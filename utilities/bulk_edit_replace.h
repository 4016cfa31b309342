#pragma once

#include "data/dataset.h"
#include "utilities/bulk_edit_record.h"

#include <array>

namespace qorvel {

// The fields search and replace offers: display name and field.
struct ReplaceField {
    const char* display;
    const char* field;
};
extern const std::array<ReplaceField, 18> kReplaceFields;

struct ReplaceRequest {
    int field = 0;          // into kReplaceFields
    QString find;           // empty: the field is empty
    bool contains = false;  // else the field begins with the find value
    bool caseSensitive = false;
    QString replacement;
    bool matchingTextOnly = false;  // else the whole field is replaced
    bool matchingFilter = false;    // only the records of the main window's filter
};

// The three lines of the confirmation question.
QString replaceConfirmation(const ReplaceRequest& request);
// The engine condition that finds the records.
QString searchExpression(const ReplaceRequest& request);
// Every occurrence of find in value replaced (letter case ignored unless asked).
// REQUIRES: find is not empty.
QString replaceOccurrences(const QString& value, const QString& find, const QString& replacement, bool caseSensitive);
// Why the request cannot run (a character the table cannot store); empty when it can.
QString replaceRequestProblem(const ReplaceRequest& request);

// Changes every record the search expression (and, when asked, the filter) finds,
// in record order, each written at once. Records with the deletion mark are never
// changed; records with ISDEL set and no mark are. A value that grows beyond its
// field is cut to the field's width (counted in result.cut). The condition is empty
// afterwards and the order is the one in force before. Not cancellable once started.
BulkEditResult runSearchAndReplace(Dataset& table, const ReplaceRequest& request, const QString& filterExpression,
                                   const BulkProgress& progress = {});

}  // namespace qorvel
