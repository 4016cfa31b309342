#pragma once

#include "layout/element_types.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace qorvel::layout {

// Which parts of the record an address block shows.
struct AddressOptions {
    bool useName = true, useTitle = true, useCompany = true, useStreet = true, useStreet2 = true,
         useCityState = true, useZip = true, usePhone = false, useCountry = true;
    TZipFormatOptions zipOptions = zoAfterState;
    bool upperCase = false;
    bool operator==(const AddressOptions&) const = default;
};

// The lines of a mailing address from the record's fields (read by name: "PREFIX",
// "FNAME", …); empty lines are left out. A field that cannot be read ends the
// composition with the lines gathered so far.
QStringList composeAddress(const AddressOptions& options,
                           const std::function<std::optional<QString>(const QString& field)>& valueOf);

}  // namespace qorvel::layout
