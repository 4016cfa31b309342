#include "label_fixture.h"

#include "data/address_list.h"

using namespace qorvel;

bool openAddressList(AddressList& list, const QString& path) {
    if (!list.OpenQVWDBF(path) || !list.isOpen())
        return false;
    list.SetExtraFields(true);
    return list.dataset().first();
}
