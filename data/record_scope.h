#pragma once

#include "data/status.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace qorvel {

class AddressList;

// Which records a run over several records takes, as every print window and batch
// command offers it: "All records", "Records matching filter" or "Only current
// record", and "Start from current record".
struct RecordScope {
    enum class Choice { AllRecords, MatchingFilter, CurrentRecord };
    Choice choice = Choice::AllRecords;
    bool startFromCurrent = false;

    static QString caption(Choice choice);
    static inline const QString kStartFromCurrentCaption = QStringLiteral("Start from current record");
    // The choice offered when the list has (or has no) filter: "Records matching
    // filter" only with one, and then it is the one selected; else "All records".
    static bool offered(Choice choice, bool filterSet);
    static RecordScope initial(bool filterSet);
    bool operator==(const RecordScope&) const = default;
};

// Walks the records of a scope in the list's current order, making each current in
// turn (so data elements read it). It sets the condition the scope needs and, when it
// ends, puts back the condition and the record that were current before. The main
// window's controls should be frozen meanwhile; a launched window's borrow does that.
class ScopeWalk {
public:
    // allRecordsCondition: what "All records" means to the caller's run.
    ScopeWalk(AddressList& list, const RecordScope& scope,
              const QString& allRecordsCondition = QStringLiteral("!ISDEL"));
    ~ScopeWalk();
    ScopeWalk(const ScopeWalk&) = delete;
    ScopeWalk& operator=(const ScopeWalk&) = delete;

    // Goes to the scope's first record. An error when the scope asks for a filter or
    // a current record the list does not have, or the condition cannot be set.
    Status start();
    // True while a record of the scope is current.
    bool onRecord() const { return onRecord_; }
    // On to the next record; false (and onRecord() false) past the last one.
    bool next();
    // The records the scope holds (before a start from the current record).
    uint32_t total() const { return total_; }

private:
    AddressList& list_;
    RecordScope scope_;
    QString allRecords_;
    QString savedCondition_;
    uint32_t savedRecord_ = 0;
    bool started_ = false, onRecord_ = false;
    uint32_t total_ = 0;
};

// Calls each(done) with every record of the scope current, done counting the
// records before it; each returns false to stop. The value is the number of records
// visited, or why the walk could not start.
Result<int> forEachInScope(AddressList& list, const RecordScope& scope, const std::function<bool(int done)>& each,
                           const QString& allRecordsCondition = QStringLiteral("!ISDEL"));

}  // namespace qorvel
