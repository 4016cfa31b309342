#pragma once

#include "address_fixture.h"

#include <QString>

namespace qorvel {
class AddressList;
}

// Opens an address table as the program does, with the calculated name and address
// fields on (as while a print window is open): "Last Name" order, no deleted records.
bool openAddressList(qorvel::AddressList& list, const QString& path);
