#pragma once

#include "letters/letter_source.h"

namespace qorvel::letters {

// The address table as a letter print run sees it, for the run's lifetime: the scope's
// condition ("All records": every record not deleted) and its first record ("Start from
// current record": the current one, else the first in the current order). Afterwards the
// condition in force before and the record current before are back.
class ScopedRun {
public:
    // Shows "Current record is out of range. Starting with first record" when the
    // current record lies outside the scope and the run is to start from it.
    ScopedRun(Dataset& table, ScopeChoice choice);
    ~ScopedRun();
    ScopedRun(const ScopedRun&) = delete;
    ScopedRun& operator=(const ScopedRun&) = delete;

    bool onlyCurrentRecord() const { return choice_.scope == RecordScope::CurrentRecord; }

private:
    Dataset& table_;
    ScopeChoice choice_;
    uint32_t savedRecord_;
    QString savedCondition_;
};

}  // namespace qorvel::letters
