// The duplicate check on small tables: which records it reports, and the temporary
// index it shows them through.
#include "utilities/dup_check.h"

#include "maintenance_tables.h"
#include "temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

struct DupCase {
    const char* name;
    std::vector<Row> rows;
    DupCheckKind kind;
    int streetChars;
    std::vector<uint32_t> reported;  // record numbers
};

std::vector<uint32_t> shown(Dataset& table) {
    std::vector<uint32_t> out;
    table.table()->visibleRecords(out);
    std::sort(out.begin(), out.end());
    return out;
}

Row person(const char* last, const char* first, const char* street = "") {
    return {{"LNAME", last}, {"FNAME", first}, {"STREET", street}};
}

class DupCheckTest : public ::testing::Test {
protected:
    void open(const std::vector<Row>& rows) {
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, rows);
        ASSERT_TRUE(openAddressTable(table, path));
    }
    QString indexPath() const { return home.file("_chkdup.idx"); }

    TempHome home;
    QString path;
    Dataset table;
};

TEST_F(DupCheckTest, ReportsEachRecordEqualToTheOneBeforeIt) {
    const DupCase cases[] = {
        {"three of a name: all but the first",
         {person("Brown", "John"), person("Adams", "Zoe"), person("Brown", "John"), person("Brown", "John")},
         DupCheckKind::LastFirst,
         30,
         {3, 4}},
        {"letter case ignored", {person("Brown", "John"), person("BROWN", "JOHN")}, DupCheckKind::LastFirst, 30, {2}},
        {"another first name", {person("Brown", "John"), person("Brown", "Joan")}, DupCheckKind::LastFirst, 30, {}},
        {"same initial", {person("Brown", "John"), person("Brown", "Joan")}, DupCheckKind::LastFirstInitial, 30, {1}},
        {"empty last names never", {person("", "John"), person("", "John")}, DupCheckKind::LastFirst, 30, {}},
        {"a soft-deleted twin is not examined",
         {person("Brown", "John"), {{"LNAME", "Brown"}, {"FNAME", "John"}, {"ISDEL", "T"}}},
         DupCheckKind::LastFirst,
         30,
         {}},
        {"the first record has nothing before it",
         {person("-", "-"), person("Adams", "Zoe")},
         DupCheckKind::LastFirst,
         30,
         {}},
        {"ten characters of street",
         {person("A", "", "123 Main Street"), person("B", "", "123 Main St.")},
         DupCheckKind::Street,
         10,
         {1}},
        {"thirty characters of street",
         {person("A", "", "123 Main Street"), person("B", "", "123 Main St.")},
         DupCheckKind::Street,
         30,
         {}},
        {"street case ignored",
         {person("A", "", "12 Elm St"), person("B", "", "12 ELM ST")},
         DupCheckKind::Street,
         30,
         {2}},
        {"empty streets never", {person("A", "", ""), person("B", "", "")}, DupCheckKind::Street, 10, {}},
    };
    for (const DupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome caseHome;
        const QString p = caseHome.file("DATA/ADD0001.DBF");
        makeAddressTable(p, c.rows);
        Dataset t;
        ASSERT_TRUE(openAddressTable(t, p));
        DupCheck check(t, caseHome.file("_chkdup.idx"));
        ASSERT_TRUE(check.run(c.kind, c.streetChars).ok());
        EXPECT_EQ(check.found(), int(c.reported.size()));
        // With the index as the order the table shows exactly the reported records.
        if (!c.reported.empty()) {
            EXPECT_EQ(t.table()->order(), check.index().order());
            EXPECT_EQ(shown(t), c.reported);
        }
    }
}

TEST_F(DupCheckTest, NothingFoundLeavesTheNameOrder) {
    open({person("Adams", "Zoe"), person("Brown", "John")});
    DupCheck check(table, indexPath());
    ASSERT_TRUE(check.run(DupCheckKind::LastFirst, 30).ok());
    EXPECT_EQ(check.found(), 0);
    EXPECT_EQ(table.orderName(), QStringLiteral("NAME"));
    EXPECT_EQ(table.recordCount(), 2u);
}

TEST_F(DupCheckTest, StoppingKeepsWhatWasFoundSoFar) {
    std::vector<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(person("Brown", "John"));
    open(rows);
    DupCheck check(table, indexPath());
    std::vector<int> totals;
    ASSERT_TRUE(check
                    .run(DupCheckKind::LastFirst, 30,
                         [&](int done, int total, int) {
                             totals.push_back(total);
                             return done < 4;
                         })
                    .ok());
    EXPECT_EQ(check.found(), 3);
    EXPECT_EQ(totals, std::vector<int>(4, 10));
    EXPECT_EQ(shown(table), (std::vector<uint32_t>{2, 3, 4}));
}

TEST_F(DupCheckTest, ClosingDeletesTheIndexFile) {
    open({person("Brown", "John"), person("Brown", "John")});
    // A file left by a run that never ended is replaced.
    home.write("_chkdup.idx", "left over");
    {
        DupCheck check(table, indexPath());
        ASSERT_TRUE(check.run(DupCheckKind::LastFirst, 30).ok());
        EXPECT_TRUE(QFile::exists(indexPath()));
        const int extra = table.table()->orderCount();
        check.index().close();
        EXPECT_FALSE(QFile::exists(indexPath()));
        EXPECT_EQ(table.table()->orderCount(), extra - 1);
        EXPECT_EQ(table.table()->order(), 0);
        EXPECT_EQ(table.recordCount(), 2u);
    }
    // Dropped without closing: the index goes with it.
    DupCheck again(table, indexPath());
    ASSERT_TRUE(again.run(DupCheckKind::LastFirst, 30).ok());
    table.close();
    again.index().close();
    EXPECT_FALSE(QFile::exists(indexPath()));
}

TEST_F(DupCheckTest, EditingAReportedRecordKeepsItListed) {
    open({person("Brown", "John"), person("Brown", "John"), person("Brown", "John")});
    DupCheck check(table, indexPath());
    ASSERT_TRUE(check.run(DupCheckKind::LastFirst, 30).ok());
    ASSERT_EQ(table.recNo(), 2u);
    ASSERT_TRUE(table.setText("LNAME", "Zed") && table.post());
    EXPECT_EQ(shown(table), (std::vector<uint32_t>{2, 3}));
    EXPECT_TRUE(table.next());
    EXPECT_EQ(table.recNo(), 3u);
    check.index().close();
    table.close();
    EXPECT_EQ(dbfCheck(path), "");
}

}  // namespace
