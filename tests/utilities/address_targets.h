#pragma once

#include "data/address_table.h"
#include "data/dataset.h"
#include "utilities/column_assignment.h"

// The match targets of an address table with the default field widths.
inline QVector<qorvel::ImportTarget> addressTargets() {
    qorvel::Dataset table;
    qorvel::defineAddressFields(table);
    return qorvel::importTargets(table);
}
