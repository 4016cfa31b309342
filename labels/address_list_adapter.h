#pragma once

// INTERIM ADAPTER: the record scope type (RecordScope) and the address list
// (AddressList) come to data/ with the "room for the wings" refactor. Until then the
// label windows and the batch command take this small stand-in: the open table and
// the main window's filter. When the refactor lands, RecordScope below goes (its
// members are those of data/record_scope.h) and LabelTable becomes AddressList&.

#include <QString>

namespace qorvel {

class Dataset;

struct RecordScope {
    enum class Choice { AllRecords, MatchingFilter, CurrentRecord };
    Choice choice = Choice::AllRecords;
    bool startFromCurrent = false;

    static QString caption(Choice choice) {
        switch (choice) {
        case Choice::AllRecords: return QStringLiteral("All records");
        case Choice::MatchingFilter: return QStringLiteral("Records matching filter");
        case Choice::CurrentRecord: return QStringLiteral("Only current record");
        }
        return {};
    }
    bool operator==(const RecordScope&) const = default;
};

namespace labels {

// The open address table as the label windows borrow it.
struct LabelTable {
    Dataset& dataset;
    QString filterCondition;  // the engine condition of the filter in force ("!ISDEL" when none)
    bool filterSet = false;
};

}  // namespace labels
}  // namespace qorvel
