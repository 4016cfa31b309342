#pragma once

#include <QString>
#include <vector>

class TempHome;

// A person of a test's address table; fields left null stay empty.
struct FixturePerson {
    const char *last = nullptr, *first = nullptr, *middle = nullptr, *prefix = nullptr;
    const char *city = nullptr, *state = nullptr, *zip = nullptr, *codes = nullptr, *phone = nullptr,
               *user1 = nullptr;
    bool deleted = false;  // soft-deleted: marked and ISDEL set
};

// Creates DATA/<name>.DBF in the home with its 26 tags and these people (each at
// "1 Main St."), in order, and returns its path.
QString makeAddressTable(TempHome& home, const QString& name, const std::vector<FixturePerson>& people);
