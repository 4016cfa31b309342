#pragma once

#include "data/dataset.h"

#include <QString>

// ADAPTER: stands in for the address list the main window will hand to every wing
// (the open table, its filter and the record scope). When that lands, LetterSource
// becomes AddressList& and RecordScope/ScopeChoice its scope type.
namespace qorvel::letters {

struct LetterSource {
    Dataset& table;            // the open address table, its condition and order in force
    QString filterExpression;  // the user's filter; empty when none is set

    bool filterSet() const { return !filterExpression.isEmpty(); }
};

enum class RecordScope { AllRecords, MatchingFilter, CurrentRecord };

struct ScopeChoice {
    RecordScope scope = RecordScope::CurrentRecord;
    bool startFromCurrent = false;
};

}  // namespace qorvel::letters
