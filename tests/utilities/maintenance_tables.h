#pragma once

#include "data/dataset.h"

#include <QString>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Small address tables for the maintenance tests: each row names only the fields it
// sets; "ISDEL" = "T" soft-deletes it and "*" = "1" gives it the deletion mark too.
using Row = std::map<std::string, std::string>;

// Creates the table (all 26 tags) at path with the rows, in record order.
void makeAddressTable(const QString& path, const std::vector<Row>& rows);
// A table of n generated records (about one in ten soft-deleted).
void makeGeneratedTable(const QString& path, unsigned n, unsigned seed = 7);
// Opens it as the main window does: address fields, calculated fields with tagId,
// condition "!ISDEL", the first record current.
bool openAddressTable(qorvel::Dataset& table, const QString& path, const QString& tagId = QStringLiteral("TAGID"));

// Every record of the file, as stored (fields trimmed), read apart from any dataset.
struct StoredRecord {
    std::map<std::string, std::string> fields;
    bool marked = false;  // deletion mark
    const std::string& operator[](const std::string& f) const { return fields.at(f); }
};
std::vector<StoredRecord> readAll(const QString& path);

// a-z (A-Z) made upper (lower) case, the rest as it is.
std::string asciiUpper(std::string s);
std::string asciiLower(std::string s);
// Every "son" in any letter case made "SEN", the plain way.
std::string replacedSon(const std::string& s);

// Runs qorvel-dbf check on the file; empty when it passes, else its output.
std::string dbfCheck(const QString& path);
