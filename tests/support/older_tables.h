#pragma once

#include "engine/table.h"

#include <vector>

// The fields of an address table of the program's 2.x version, as that version made them.
inline std::vector<qorvel::engine::FieldSpec> secondVersionFields() {
    std::vector<qorvel::engine::FieldSpec> fields;
    for (const char* n : {"LNAME", "FNAME", "MIDDLE", "TITLE", "ORG", "STREET", "STREET2", "CITY", "STATE", "ZIP",
                          "COUNTRY", "PHONE", "PHONE2", "EMAIL", "FAX", "CODES", "PREFIX", "DATE", "USER1", "USER2", "TAG"})
        fields.push_back({n, 'C', 20, 0});
    fields.push_back({"ISDEL", 'L', 1, 0});
    fields.push_back({"MEMO", 'M', 10, 0});
    return fields;
}
