#pragma once

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// ADAPTER until the address list and its record scope live in data/: the open address
// table a report run borrows, and the record scope the reports window offers. When
// they arrive, ReportTable becomes the AddressList and ReportScope the RecordScope.
struct ReportScope {
    enum class Choice { AllRecords, MatchingFilter, CurrentRecord };
    Choice choice = Choice::AllRecords;
    bool startFromCurrent = false;
};

struct ReportTable {
    Dataset& table;          // the main window's open address table, its filter in force
    bool filterSet = false;  // a filter is set ("Records matching filter" is offered)
};

}  // namespace qorvel::reports
