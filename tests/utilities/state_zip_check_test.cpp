// The state and ZIP check: the range rule, the records it reports, and the supplied
// state/ZIP table read the way the check reads it.
#include "utilities/state_zip_check.h"

#include "data/supplied/supplied_tables.h"
#include "engine/sibling_file.h"

#include "maintenance_tables.h"
#include "temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// A state/ZIP table with the given rows (STATE, LOW_ZIP, HIGH_ZIP) and its tag.
void makeStateTable(const QString& path, const std::vector<std::array<const char*, 3>>& rows) {
    ASSERT_TRUE(
        engine::Table::create(path.toStdString(),
                              {{"NAME", 'C', 20}, {"STATE", 'C', 4}, {"LOW_ZIP", 'C', 10}, {"HIGH_ZIP", 'C', 10}})
            .ok());
    auto t = engine::Table::open(path.toStdString());
    ASSERT_TRUE(t.ok());
    for (const auto& r : rows) {
        (*t)->appendBlank();
        (*t)->setString(1, r[0]);
        (*t)->setString(2, r[1]);
        (*t)->setString(3, r[2]);
        (*t)->post();
    }
    ASSERT_TRUE((*t)->createTag("STATE", "UPPER(state)").ok());
    (*t)->close();
}

StateZipRanges rangesOf(const QString& path) {
    auto t = engine::Table::open(path.toStdString(), engine::OpenMode::SharedReadOnly);
    EXPECT_TRUE(t.ok());
    auto r = StateZipRanges::read(**t);
    EXPECT_TRUE(r.ok()) << r.message();
    return r.ok() ? *r : StateZipRanges();
}

TEST(StateZipRangesTest, QuestionableOutsideTheRangeOrWithoutARow) {
    TempHome home;
    const QString csz = home.file("sysdata/CSZ.DBF");
    // A second MA row is never used: the first in tag order counts.
    makeStateTable(csz, {{"MA", "01000", "02799"}, {"ON", "K0A", "P9Z9Z9"}, {"MA", "00000", "99999"}});
    const StateZipRanges ranges = rangesOf(csz);
    const struct {
        const char *state, *zip;
        bool questionable;
    } cases[] = {
        {"MA", "02134", false},   {"MA", "01000", false},
        {"MA", "02799", false},   {"MA", "03101", true},
        {"MA", "00999", true},    {"MA", "02799-1234", true},  // sorts after 02799 as text
        {"ma", "02134", true},                                 // looked up as stored; the table holds MA
        {"M", "02134", true},                                  // the whole state must match, not its beginning
        {"MASS", "02134", true},  {"Massachusetts", "02134", true},
        {"NY", "10001", true},  // no row
        {"", "02134", true},      {"MA", "", true},
        {"ON", "K1A 0B1", false}, {"ON", "A1A 1A1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.zip);
        EXPECT_EQ(ranges.questionable(c.state, c.zip), c.questionable);
    }
}

TEST(StateZipRangesTest, TheSuppliedTableAcceptsRealAddresses) {
    TempHome home;
    ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
    const StateZipRanges ranges = rangesOf(home.file("sysdata/CSZ.DBF"));
    const struct {
        const char *state, *zip;
        bool questionable;
    } cases[] = {
        {"MA", "02134", false},   {"MA", "02134-1234", false}, {"NY", "10001", false}, {"CA", "94105", false},
        {"ON", "K1A 0B1", false}, {"QC", "H2X1Y4", false},     {"PR", "00901", false}, {"NY", "02134", true},
        {"TX", "90210", true},    {"ZZ", "12345", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.zip);
        EXPECT_EQ(ranges.questionable(c.state, c.zip), c.questionable);
    }
}

class StateZipCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeStateTable(home.file("sysdata/CSZ.DBF"), {{"MA", "01000", "02799"}});
        ranges = rangesOf(home.file("sysdata/CSZ.DBF"));
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, {
                                   {{"LNAME", "Young"}, {"STATE", "MA"}, {"ZIP", "03101"}},  // 1 questionable
                                   {{"LNAME", "Adams"}, {"STATE", "MA"}, {"ZIP", "02134"}},  // 2 fine
                                   {{"LNAME", "brown"}, {"STATE", "ma"}, {"ZIP", "02134"}},  // 3 questionable
                                   {{"LNAME", "Carter"}, {"STATE", ""}, {"ZIP", "02134"}},   // 4 blank state
                                   {{"LNAME", "Avery"}, {"STATE", "NH"}, {"ZIP", "03101"}},  // 5 questionable
                                   {{"LNAME", "Dole"}, {"STATE", "MA"}, {"ZIP", ""}},        // 6 blank ZIP
                                   {{"LNAME", "Eve"}, {"STATE", "RI"}, {"ZIP", "02903"}, {"ISDEL", "T"}},  // 7 deleted
                               });
        ASSERT_TRUE(openAddressTable(table, path));
    }
    std::vector<uint32_t> shownInOrder() {
        std::vector<uint32_t> out;
        table.table()->visibleRecords(out);
        return out;
    }

    TempHome home;
    StateZipRanges ranges;
    QString path;
    Dataset table;
};

TEST_F(StateZipCheckTest, ListsTheQuestionableRecordsByName) {
    StateZipCheck check(table, home.file("DATA/_chksz.idx"));
    ASSERT_TRUE(check.run(ranges, false).ok());
    EXPECT_EQ(check.found(), 3);
    // Avery, brown, Young: upper-cased last name and first name.
    EXPECT_EQ(shownInOrder(), (std::vector<uint32_t>{5, 3, 1}));
    EXPECT_EQ(table.recNo(), 5u);
}

TEST_F(StateZipCheckTest, BlankEntriesOnlyWhenAskedFor) {
    StateZipCheck check(table, home.file("DATA/_chksz.idx"));
    ASSERT_TRUE(check.run(ranges, true).ok());
    EXPECT_EQ(shownInOrder(), (std::vector<uint32_t>{5, 3, 4, 6, 1}));
}

TEST_F(StateZipCheckTest, StoppingKeepsWhatWasFoundAndClosingRemovesTheIndex) {
    const QString idx = home.file("DATA/_chksz.idx");
    StateZipCheck check(table, idx);
    int totalSeen = 0;
    ASSERT_TRUE(check
                    .run(ranges, false,
                         [&](int done, int total, int) {
                             totalSeen = total;
                             return done < 3;
                         })
                    .ok());
    EXPECT_EQ(totalSeen, 6);  // the soft-deleted record is not in the query
    EXPECT_EQ(shownInOrder(), (std::vector<uint32_t>{3, 1}));
    ASSERT_TRUE(QFile::exists(idx));
    check.index().close();
    EXPECT_FALSE(QFile::exists(idx));
    EXPECT_EQ(table.recordCount(), 6u);
    table.close();
    EXPECT_EQ(dbfCheck(path), "");
}

}  // namespace
