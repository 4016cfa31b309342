#include "record_scope.h"

#include "data/address_list.h"

namespace qorvel {

QString RecordScope::caption(Choice choice) {
    switch (choice) {
    case Choice::AllRecords: return QStringLiteral("All records");
    case Choice::MatchingFilter: return QStringLiteral("Records matching filter");
    case Choice::CurrentRecord: return QStringLiteral("Only current record");
    }
    return {};
}

bool RecordScope::offered(Choice choice, bool filterSet) { return choice != Choice::MatchingFilter || filterSet; }

RecordScope RecordScope::initial(bool filterSet) {
    return RecordScope{filterSet ? Choice::MatchingFilter : Choice::AllRecords, false};
}

ScopeWalk::ScopeWalk(AddressList& list, const RecordScope& scope, const QString& allRecordsCondition)
    : list_(list), scope_(scope), allRecords_(allRecordsCondition) {}

ScopeWalk::~ScopeWalk() {
    if (!started_)
        return;
    Dataset& t = list_.dataset();
    if (!t.isOpen())
        return;
    if (t.query() != savedCondition_)
        t.setQuery(savedCondition_);
    if (savedRecord_ != 0 && !t.goToRecord(savedRecord_))
        t.first();
}

Status ScopeWalk::start() {
    Dataset& t = list_.dataset();
    if (!t.isOpen())
        return Status::Error(QStringLiteral("No address table is open."));
    using Choice = RecordScope::Choice;
    if (scope_.choice == Choice::MatchingFilter && !list_.filterSet())
        return Status::Error(QStringLiteral("No filter is set, so there are no records matching it."));
    if (scope_.choice == Choice::CurrentRecord && t.recNo() == 0)
        return Status::Error(QStringLiteral("There is no current record."));
    if (!started_) {
        savedCondition_ = t.query();
        savedRecord_ = t.recNo();
        started_ = true;
    }
    if (scope_.choice == Choice::CurrentRecord) {
        total_ = 1;
        onRecord_ = t.goToRecord(savedRecord_);
        return Status::Ok();
    }
    const QString condition = scope_.choice == Choice::AllRecords ? allRecords_ : list_.filterCondition();
    if (t.query() != condition && !t.setQuery(condition))
        return Status::Error(t.lastError());
    total_ = t.recordCount();
    // Started from the current record: where it stands in the order, if the scope holds it.
    onRecord_ = (scope_.startFromCurrent && savedRecord_ != 0 && t.goToRecord(savedRecord_)) || t.first();
    return Status::Ok();
}

bool ScopeWalk::next() {
    if (!onRecord_)
        return false;
    onRecord_ = scope_.choice != RecordScope::Choice::CurrentRecord && list_.dataset().next();
    return onRecord_;
}

Result<int> forEachInScope(AddressList& list, const RecordScope& scope, const std::function<bool(int done)>& each,
                           const QString& allRecordsCondition) {
    ScopeWalk walk(list, scope, allRecordsCondition);
    if (auto st = walk.start(); !st)
        return st;
    int done = 0;
    while (walk.onRecord()) {
        const bool more = each(done);
        ++done;
        if (!more)
            break;
        walk.next();
    }
    return done;
}

}  // namespace qorvel
