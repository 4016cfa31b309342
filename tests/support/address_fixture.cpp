#include "address_fixture.h"

#include "temp_home.h"

#include "data/address_schema.h"

QString makeAddressTable(TempHome& home, const QString& name, const std::vector<FixturePerson>& people) {
    const QString path = home.file(QStringLiteral("DATA/") + name + QStringLiteral(".DBF"));
    if (!qorvel::address::createTable(path.toStdString()))
        return {};
    auto t = qorvel::engine::Table::open(path.toStdString());
    if (!t)
        return {};
    for (const FixturePerson& p : people) {
        (void)(*t)->appendBlank();
        auto set = [&](const char* field, const char* value) {
            if (value)
                (void)(*t)->setString((*t)->fieldIndex(field), value);
        };
        set("LNAME", p.last);
        set("FNAME", p.first);
        set("MIDDLE", p.middle);
        set("PREFIX", p.prefix);
        set("CITY", p.city);
        set("STATE", p.state);
        set("ZIP", p.zip);
        set("CODES", p.codes);
        set("PHONE", p.phone);
        set("USER1", p.user1);
        set("STREET", "1 Main St.");
        if (p.deleted)
            (void)(*t)->setLogical((*t)->fieldIndex("ISDEL"), true);
        (void)(*t)->post();
        if (p.deleted)
            (void)(*t)->deleteRecord();
    }
    (void)(*t)->close();
    return path;
}
