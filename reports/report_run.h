#pragma once

#include "data/record_scope.h"
#include "data/status.h"

#include <QString>
#include <cstdint>

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// The address table set up for one report run: the report's sort order, the condition
// of the record scope and the first record to print; and, when the run is over, the
// order, condition and current record of before. The table's bound controls stay
// quiet meanwhile.
class ReportRun {
public:
    struct Setup {
        QString orderTag;            // the sort order the report needs; empty: the current one
        bool skipBelowZero = false;  // start at the first key not below "0"
    };

    ReportRun(Dataset& table, const RecordScope& scope, Setup setup);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Sets the order and condition and goes to the first record to print. An error
    // when the order or condition cannot be set.
    Status start();
    // "Start from current record" found the current record outside the scope, and the
    // run starts from the first record instead.
    bool startedOutOfRange() const { return outOfRange_; }
    static inline const QString kOutOfRange =
        QStringLiteral("Current record is out of range. Starting with first record");
    // Records of the scope passed over because their sort key begins below "0".
    int leftOut() const { return leftOut_; }

private:
    void skipBelowZero();

    Dataset& table_;
    RecordScope scope_;
    Setup setup_;
    QString savedOrder_, savedQuery_;
    uint32_t savedRecord_ = 0;
    bool outOfRange_ = false;
    int leftOut_ = 0;
};

// What the user is told about records a built-in report leaves out; empty for none.
// keyName: what the report sorts by ("last name", "organization").
QString leftOutMessage(int count, const QString& keyName);

}  // namespace qorvel::reports
