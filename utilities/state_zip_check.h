#pragma once

#include "utilities/found_records_index.h"

#include <QString>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorvel {

// The ZIP range of each state as the state/ZIP table (sysdata/CSZ.DBF) gives it: for
// each key of its STATE tag, the first row in tag order.
class StateZipRanges {
public:
    struct Range {
        std::string low, high;  // stored bytes, trailing blanks removed
    };
    // Reads the open state/ZIP table (ordered by its STATE tag or not; the tag is
    // used when present, else the rows are taken in record order).
    static engine::Result<StateZipRanges> read(engine::Table& table);

    // The row for a state as stored in an address record: the whole key must match,
    // and keys are upper case, so "ma" finds nothing when the table holds "MA".
    const Range* find(std::string_view storedState) const;
    // Questionable: no row for the state, or the ZIP sorts outside its range (plain
    // byte comparison; a longer text with an equal beginning sorts after).
    bool questionable(std::string_view storedState, std::string_view zip) const;

private:
    size_t keyLength_ = 4;
    std::unordered_map<std::string, Range> ranges_;  // key as in the tag, blank-padded
};

// Compares the state and ZIP of every address record with the state/ZIP table and
// gathers the questionable ones in a temporary index keyed on upper(LNAME)+upper(FNAME),
// so that with it as the order the table shows exactly them, by name.
class StateZipCheck {
public:
    // indexPath: the temporary index ("_chksz.idx" in the address table's folder).
    StateZipCheck(Dataset& table, QString indexPath);

    // Examines every record the table's condition shows, in record order. With
    // includeBlank false a record with an empty state or ZIP is skipped. progress as
    // for the duplicate check. Afterwards the index of found records is the order, on
    // its first record.
    // REQUIRES: the table is open and not being edited.
    engine::Status run(const StateZipRanges& ranges, bool includeBlank, const CheckProgress& progress = {});

    int found() const { return int(found_.size()); }
    FoundRecordsIndex& index() { return index_; }

private:
    Dataset& table_;
    FoundRecordsIndex index_;
    std::vector<uint32_t> found_;
};

}  // namespace qorvel
