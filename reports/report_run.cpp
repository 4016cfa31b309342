#include "reports/report_run.h"

#include "data/dataset.h"
#include "engine/table.h"

namespace qorvel::reports {

ReportRun::ReportRun(Dataset& table, const RecordScope& scope, Setup setup)
    : table_(table), scope_(scope), setup_(std::move(setup)) {
    savedOrder_ = table_.orderName();
    savedQuery_ = table_.query();
    savedRecord_ = table_.recNo();
    table_.disableControls();
}

ReportRun::~ReportRun() {
    if (savedOrder_.isEmpty())
        table_.setOrder(0);
    else
        table_.setOrderByName(savedOrder_);
    table_.setQuery(savedQuery_);
    if (engine::Table* t = table_.table())
        (void)t->setScope({}, {});
    if (savedRecord_ > 0)
        table_.goToRecord(savedRecord_);
    table_.enableControls();
}

Status ReportRun::start() {
    if (!setup_.orderTag.isEmpty() && !table_.setOrderByName(setup_.orderTag))
        return Status::Error(
            QStringLiteral("The records cannot be sorted by %1: %2").arg(setup_.orderTag, table_.lastError()));
    bool conditionSet = true;
    switch (scope_.choice) {
    case RecordScope::Choice::AllRecords:
        // Soft-deleted records without the deletion mark belong to "All records";
        // only a prefix reading DELETED keeps a record out.
        conditionSet = table_.setQuery(QStringLiteral("UPPER(PREFIX)<>\"DELETED\""));
        break;
    case RecordScope::Choice::CurrentRecord:
        conditionSet = table_.setQuery(QStringLiteral("Recno()=") + QString::number(savedRecord_));
        break;
    case RecordScope::Choice::MatchingFilter: break;
    }
    if (!conditionSet)
        return Status::Error(table_.lastError());
    if (scope_.startFromCurrent) {
        if (table_.goToRecord(savedRecord_))
            return Status::Ok();
        outOfRange_ = true;
    }
    table_.first();
    if (setup_.skipBelowZero)
        skipBelowZero();
    return Status::Ok();
}

void ReportRun::skipBelowZero() {
    engine::Table* t = table_.table();
    const bool soft = t->softSeek(), exact = t->exact();
    t->setSoftSeek(true);
    t->setExact(false);
    table_.seek(QStringLiteral("0"));
    const uint32_t landing = table_.recNo();
    // Everything before the landing place sorts below "0".
    if (t->goTop()) {
        while (!t->eof() && t->recNo() != landing) {
            ++leftOut_;
            if (!t->skip(1))
                break;
        }
    }
    table_.seek(QStringLiteral("0"));
    t->setSoftSeek(soft);
    t->setExact(exact);
}

QString leftOutMessage(int count, const QString& keyName) {
    if (count <= 0)
        return {};
    const QString records = count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
    return QStringLiteral("%1 of this selection will not be printed: this report leaves out records whose %2 is "
                          "empty or begins with a character that sorts before 0.")
        .arg(records, keyName);
}

}  // namespace qorvel::reports
