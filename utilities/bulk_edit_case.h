#pragma once

#include "data/dataset.h"
#include "utilities/bulk_edit_record.h"

#include <QStringList>
#include <array>

namespace qorvel {

enum class CaseConversion { Upper, Capitalized, Lower };

// Only a to z and A to Z change; every other character stays. Capitalized first
// lower-cases the whole value, then capitalizes each letter at the start or right
// after a blank ("mcdonald o'brien" → "Mcdonald O'brien").
QString convertCase(const QString& value, CaseConversion conversion);

// The fields the conversion offers, in the order they are converted.
struct CaseField {
    const char* caption;
    const char* field;
};
extern const std::array<CaseField, 15> kCaseFields;

enum class CaseScope { CurrentRecord, AllRecords, MatchingFilter };

// Converts the chosen fields of the records in scope, one record at a time, each
// written at once. "All records" runs under "!ISDEL"; "matching filter" under the
// condition in force. Afterwards the condition in force before and the record
// current before are back. progress(done, total) returns false to stop after the
// record in hand; the records converted so far stay converted.
BulkEditResult runCaseConversion(Dataset& table, const QStringList& fields, CaseConversion conversion, CaseScope scope,
                                 const BulkProgress& progress = {});

}  // namespace qorvel
