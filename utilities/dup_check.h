#pragma once

#include "utilities/found_records_index.h"

namespace qorvel {

enum class DupCheckKind {
    LastFirst,         // last name and first name
    LastFirstInitial,  // last name and the first character of the first name
    Street,            // the first n characters of STREET
};

// Finds the records that may duplicate another one: in the order of the compared
// value, a record whose value equals that of the record before it (letter case
// ignored). The first record of a group is not reported, each further one is.
class DupCheck {
public:
    // indexPath: the temporary index ("_chkdup.idx" in the program directory).
    DupCheck(Dataset& table, QString indexPath);

    // Examines every record the table's condition shows; a stop asked for through
    // progress keeps what was found so far. When anything was found the index of found records is
    // then the order, on its first record.
    // REQUIRES: the table is open and not being edited.
    engine::Status run(DupCheckKind kind, int streetChars, const CheckProgress& progress = {});

    int found() const { return int(found_.size()); }
    FoundRecordsIndex& index() { return index_; }

    static constexpr int kMaxStreetChars = 30;

private:
    Dataset& table_;
    FoundRecordsIndex index_;
    std::vector<uint32_t> found_;
};

}  // namespace qorvel
