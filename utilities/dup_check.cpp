#include "dup_check.h"

#include "engine/codepage.h"
#include "utilities/stored_text.h"

#include <algorithm>
#include <optional>

namespace qorvel {

namespace {

void appendUpper(std::string& to, std::string_view s) {
    const size_t at = to.size();
    to += s;
    engine::cp1252::upperInPlace(to.data() + at, s.size());
}

}  // namespace

DupCheck::DupCheck(Dataset& table, QString indexPath) : table_(table), index_(table, std::move(indexPath)) {}

engine::Status DupCheck::run(DupCheckKind kind, int streetChars, const CheckProgress& progress) {
    engine::Table* t = table_.table();
    if (!t)
        return engine::Status::Error("No address table is open");
    const bool street = kind == DupCheckKind::Street;
    streetChars = std::clamp(streetChars, 1, kMaxStreetChars);
    const int lname = t->fieldIndex("LNAME"), fname = t->fieldIndex("FNAME"), streetField = t->fieldIndex("STREET");
    if (lname < 0 || fname < 0 || streetField < 0)
        return engine::Status::Error(t->path() + " is not an address table");
    const char* tag = street ? "STREET" : "NAME";
    const int tagOrder = t->tagArea(tag);
    if (tagOrder == 0)
        return engine::Status::Error(std::string("The index tag ") + tag + " of " + t->path() +
                                     " is missing; rebuild the indexes");
    found_.clear();
    if (auto st = index_.create(street ? "upper(STREET)" : "upper(LNAME-FNAME)"); !st)
        return st;

    // Nothing stands before the first record, so it is never reported.
    std::optional<std::string> previous;
    std::string value;
    const engine::Status st = examineRecords(
        table_, tagOrder, found_,
        [&](engine::Table& row) {
            value.clear();
            bool compared;
            if (street) {
                appendUpper(value, trimmedRight(row.rawField(streetField)).substr(0, size_t(streetChars)));
                compared = !value.empty();
            } else {
                const std::string_view last = trimmedRight(row.rawField(lname));
                std::string_view first = trimmedRight(row.rawField(fname));
                if (kind == DupCheckKind::LastFirstInitial)
                    first = first.substr(0, 1);
                appendUpper(value, last);
                appendUpper(value, first);
                compared = !last.empty();
            }
            const bool same = compared && previous && value == *previous;
            previous = value;
            return same;
        },
        progress);
    if (!st) {
        table_.first();
        return st;
    }
    if (found_.empty()) {
        table_.setOrder(tagOrder);
        table_.first();
        return st;
    }
    return index_.show(found_);
}

}  // namespace qorvel
