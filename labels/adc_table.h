#pragma once

#include <array>
#include <string_view>

namespace qorvel::labels {

// An area distribution centre of bulk-mail presort: its name as the presort file
// spells it and the 3-digit ZIP prefixes it serves, blank-separated.
struct AdcEntry {
    const char* name;
    const char* prefixes;
};

extern const std::array<AdcEntry, 96> kAdcTable;

// The index in kAdcTable of the centre serving a key's first three characters;
// -1 when none does (or the key is shorter than three characters).
int adcIndexOf(std::string_view key);

}  // namespace qorvel::labels
