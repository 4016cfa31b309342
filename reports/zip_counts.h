#pragma once

#include "data/status.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// A ZIP or postal code of a record is counted under its first five characters: 02134
// and 02134-1234 are one code. Codes are Windows-1252 bytes, as the table stores them.

// The code of a stored ZIP field (full width, as stored): its first five characters,
// without the blanks that end them.
std::string_view zipCodeOf(std::string_view storedZip);

// A code is valid when it has five characters, sorts from "00000" to "99999-999" and
// starts with a digit. Others that are not empty are foreign or mistyped.
bool isValidZipCode(std::string_view code);

// One line of the counts: the code left-justified in ten characters, then the count
// with the system's thousands separator ("02134     1,234").
QString zipCountLine(const QString& code, int count);

// How often one code occurs.
struct TallyRecord {
    int count = 0;
};

// The tallies of one count: valid codes by their first digit, other codes, and empty
// ones; codes are looked up without regard to letter case.
class ZipTallies {
public:
    // Counts one record's code (as zipCodeOf gives it).
    void add(std::string_view code);
    // The report lines: the valid codes in code order (the lists of the digits 0 to 9
    // one after the other), two empty lines, the other codes in code order, and then
    // "BLANK" with the number of empty codes when there were any.
    QStringList lines() const;
    // Different codes seen, the empty one included.
    size_t size() const { return tallies_.size() + (blank_.count > 0 ? 1 : 0); }

private:
    struct Entry {
        std::string shown;  // as first met
        TallyRecord tally;
    };
    // Keyed by the code in upper case, packed with its length: codes have five bytes.
    std::unordered_map<uint64_t, Entry> tallies_;
    TallyRecord blank_;
};

struct ZipCounts {
    ZipTallies tallies;
    uint32_t records = 0;  // records counted
};

// Counts the codes of the records the table shows (its condition stays in force),
// reading them in record order. progress(recno, done) is called after every hundred
// records; returning false stops the count, which then comes back cancelled. The
// table's order and current record are put back, also after a failure.
// REQUIRES: no edit pending.
using ZipCountProgress = std::function<bool(uint32_t recno, uint32_t done)>;
Result<ZipCounts> countZipCodes(Dataset& table, const ZipCountProgress& progress = {});

}  // namespace qorvel::reports
