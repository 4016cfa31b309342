#pragma once

#include "data/dataset.h"

#include <QString>
#include <functional>

namespace qorvel {

// What a maintenance window borrows of the main window's address list: the open
// table, the filter and tag id in force, and the main window's tagging.
//
// ADAPTER: stands in for the address list until it lives in data/. Every window and
// run here takes this one object, so moving to the real one changes this file and
// the launcher that fills it, nothing else.
struct LentAddressList {
    Dataset& table;
    QString filterExpression;         // the main window's filter; empty when none is set
    QString tagId;                    // the current tag id
    std::function<void()> toggleTag;  // tags or untags the current record
    std::function<void()> tagAll;     // the tagging window over the records the table shows
};

}  // namespace qorvel
