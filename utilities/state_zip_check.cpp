#include "state_zip_check.h"

#include "engine/codepage.h"
#include "utilities/stored_text.h"

namespace qorvel {

engine::Result<StateZipRanges> StateZipRanges::read(engine::Table& table) {
    const int state = table.fieldIndex("STATE"), low = table.fieldIndex("LOW_ZIP"), high = table.fieldIndex("HIGH_ZIP");
    if (state < 0 || low < 0 || high < 0)
        return engine::Status::Error(table.path() + " lacks the fields STATE, LOW_ZIP and HIGH_ZIP");
    StateZipRanges r;
    const int tag = table.tagArea("STATE");
    if (auto st = table.setOrder(tag); !st)
        return st;
    if (auto st = table.goTop(); !st)
        return st;
    for (; !table.eof(); (void)table.skip(1)) {
        std::string key;
        if (tag > 0) {
            auto k = table.currentKey();
            if (!k)
                return k.status();
            key = *k;
            r.keyLength_ = key.size();
        } else {
            // Without its tag the table still answers, by the key the tag would hold.
            key = std::string(trimmedRight(table.rawField(state)));
            engine::cp1252::upperInPlace(key.data(), key.size());
            key.resize(r.keyLength_, ' ');
        }
        // Only the first row found for a state counts.
        r.ranges_.try_emplace(key, Range{std::string(trimmedRight(table.rawField(low))),
                                         std::string(trimmedRight(table.rawField(high)))});
    }
    return r;
}

const StateZipRanges::Range* StateZipRanges::find(std::string_view storedState) const {
    storedState = trimmedRight(storedState);
    if (storedState.size() > keyLength_)
        return nullptr;
    std::string key(storedState);
    key.resize(keyLength_, ' ');
    const auto it = ranges_.find(key);
    return it == ranges_.end() ? nullptr : &it->second;
}

bool StateZipRanges::questionable(std::string_view storedState, std::string_view zip) const {
    const Range* r = find(storedState);
    if (!r)
        return true;
    zip = trimmedRight(zip);
    return zip < std::string_view(r->low) || zip > std::string_view(r->high);
}

StateZipCheck::StateZipCheck(Dataset& table, QString indexPath) : table_(table), index_(table, std::move(indexPath)) {}

engine::Status StateZipCheck::run(const StateZipRanges& ranges, bool includeBlank, const CheckProgress& progress) {
    engine::Table* t = table_.table();
    if (!t)
        return engine::Status::Error("No address table is open");
    const int state = t->fieldIndex("STATE"), zip = t->fieldIndex("ZIP");
    if (state < 0 || zip < 0)
        return engine::Status::Error(t->path() + " is not an address table");
    found_.clear();
    if (auto st = index_.create("upper(LNAME)+upper(FNAME)"); !st)
        return st;

    const engine::Status st = examineRecords(
        table_, 0, found_,
        [&](engine::Table& row) {
            const std::string_view s = trimmedRight(row.rawField(state)), z = trimmedRight(row.rawField(zip));
            return (includeBlank || (!s.empty() && !z.empty())) && ranges.questionable(s, z);
        },
        progress);
    if (!st) {
        table_.first();
        return st;
    }
    return index_.show(found_);
}

}  // namespace qorvel
