#include "maintenance_tables.h"

#include "data/address_schema.h"
#include "data/address_table.h"
#include "engine/tool/address_generator.h"

#include <QProcess>

using namespace qorvel;

void makeAddressTable(const QString& path, const std::vector<Row>& rows) {
    if (!address::createTable(path.toStdString()))
        return;
    auto t = engine::Table::open(path.toStdString());
    if (!t)
        return;
    for (const Row& row : rows) {
        (*t)->appendBlank();
        for (const auto& [field, value] : row) {
            if (field == "ISDEL")
                (*t)->setLogical((*t)->fieldIndex("ISDEL"), value == "T");
            else if (field != "*")
                (*t)->setString((*t)->fieldIndex(field), value);
        }
        (*t)->post();
        if (row.count("*"))
            (*t)->deleteRecord();
    }
    (*t)->close();
}

void makeGeneratedTable(const QString& path, unsigned n, unsigned seed) {
    if (!address::createTable(path.toStdString()))
        return;
    auto t = engine::Table::open(path.toStdString());
    if (!t)
        return;
    (*t)->beginBulk();
    tool::appendGeneratedAddresses(**t, n, seed);
    (*t)->endBulk();
    (*t)->close();
}

bool openAddressTable(Dataset& table, const QString& path, const QString& tagId) {
    if (table.fields().isEmpty())
        defineAddressFields(table);
    table.setCalcFields(
        [tagId](const RowReader& row, QHash<QString, QVariant>& out) { addressCalcFields(row, tagId, false, out); });
    if (!OpenTableFile(path, table))
        return false;
    table.setQuery(QStringLiteral("!ISDEL"));
    table.setOrderByName(QStringLiteral("LNAME"));
    table.first();
    return true;
}

std::vector<StoredRecord> readAll(const QString& path) {
    std::vector<StoredRecord> out;
    auto t = engine::Table::open(path.toStdString(), engine::OpenMode::SharedReadOnly);
    if (!t)
        return out;
    const auto& fields = (*t)->fields();
    for (uint32_t r = 1; r <= (*t)->recordCount(); ++r) {
        StoredRecord rec;
        rec.marked = (*t)->deletedAt(r);
        for (size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].type != 'M')
                rec.fields[fields[f].name] = (*t)->stringAt(r, int(f));
        }
        out.push_back(std::move(rec));
    }
    return out;
}

std::string asciiUpper(std::string s) {
    for (char& c : s)
        c = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    return s;
}

std::string asciiLower(std::string s) {
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    return s;
}

std::string replacedSon(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (i + 3 <= s.size() && asciiUpper(s.substr(i, 3)) == "SON") {
            out += "SEN";
            i += 3;
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string dbfCheck(const QString& path) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QORVEL_DBF_TOOL), {QStringLiteral("check"), path});
    if (!p.waitForFinished(120000))
        return "qorvel-dbf did not finish";
    const std::string output = p.readAll().toStdString();
    return p.exitCode() == 0 ? std::string() : output;
}
