#include "letters/letter_run.h"

#include "data/dialog_service.h"

namespace qorvel::letters {

ScopedRun::ScopedRun(Dataset& table, ScopeChoice choice)
    : table_(table), choice_(choice), savedRecord_(table.recNo()), savedCondition_(table.query()) {
    if (choice_.scope == RecordScope::AllRecords)
        table_.setQuery(QStringLiteral("!ISDEL"));
    if (choice_.startFromCurrent) {
        if (!table_.goToRecord(savedRecord_) || table_.recNo() != savedRecord_) {
            dialogs().information(QStringLiteral("Current record is out of range. Starting with first record"));
            table_.first();
        }
    } else if (!onlyCurrentRecord()) {
        table_.first();
    }
}

ScopedRun::~ScopedRun() {
    table_.setQuery(savedCondition_);
    if (savedRecord_ > 0)
        table_.goToRecord(savedRecord_);
}

}  // namespace qorvel::letters
