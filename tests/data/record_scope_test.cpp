// The record scope every print window and batch command offers, and the walk over it.
#include "data/address_list.h"
#include "data/record_scope.h"

#include "address_fixture.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace qorvel;
using Choice = RecordScope::Choice;

namespace {

TEST(RecordScope, ChoicesOfferedWithAndWithoutAFilter) {
    EXPECT_EQ(RecordScope::caption(Choice::AllRecords), "All records");
    EXPECT_EQ(RecordScope::caption(Choice::MatchingFilter), "Records matching filter");
    EXPECT_EQ(RecordScope::caption(Choice::CurrentRecord), "Only current record");
    EXPECT_EQ(RecordScope::kStartFromCurrentCaption, "Start from current record");
    // Without a filter only "All records" and "Only current record", and the first is chosen.
    EXPECT_TRUE(RecordScope::offered(Choice::AllRecords, false));
    EXPECT_FALSE(RecordScope::offered(Choice::MatchingFilter, false));
    EXPECT_TRUE(RecordScope::offered(Choice::CurrentRecord, false));
    EXPECT_EQ(RecordScope::initial(false), (RecordScope{Choice::AllRecords, false}));
    EXPECT_TRUE(RecordScope::offered(Choice::MatchingFilter, true));
    EXPECT_EQ(RecordScope::initial(true), (RecordScope{Choice::MatchingFilter, false}));
}

class ScopeWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = makeAddressTable(home, "ADD0001",
                                               {{"Cole", "Ann", nullptr, nullptr, "Boston"},
                                                {"Abel", "Bo", nullptr, nullptr, "Austin"},
                                                {"Dunn", "Cy", nullptr, nullptr, "Boston"},
                                                {"Bond", "Di", nullptr, nullptr, "Denver"},
                                                {"Bell", "Ed", nullptr, nullptr, "Boston", nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, true}});
        ASSERT_TRUE(list.OpenQVWDBF(path));  // Last Name order
    }
    QStringList walk(const RecordScope& scope) {
        QStringList names;
        const Result<int> n = forEachInScope(list, scope, [&](int done) {
            EXPECT_EQ(done, names.size());
            names << list.dataset().text("LNAME");
            return true;
        });
        EXPECT_TRUE(n) << n.message().toStdString();
        return names;
    }
    void setFilter(const char* city) {
        list.criteria().texts[7] = city;
        ASSERT_TRUE(list.ApplyFilter());
    }

    TempHome home;
    AddressList list;
};

TEST_F(ScopeWalkTest, WalksTheScopeInOrderAndPutsEverythingBack) {
    setFilter("Boston");
    ASSERT_TRUE(list.search("Last Name", "DUNN"));
    const uint32_t here = list.dataset().recNo();
    const QString condition = list.dataset().query();
    struct Case {
        RecordScope scope;
        QStringList names;
    } cases[] = {
        // "All records" is every record not deleted, whatever the filter.
        {{Choice::AllRecords, false}, {"Abel", "Bond", "Cole", "Dunn"}},
        {{Choice::AllRecords, true}, {"Dunn"}},
        {{Choice::MatchingFilter, false}, {"Cole", "Dunn"}},
        {{Choice::MatchingFilter, true}, {"Dunn"}},
        {{Choice::CurrentRecord, false}, {"Dunn"}},
        {{Choice::CurrentRecord, true}, {"Dunn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RecordScope::caption(c.scope.choice).toStdString() + (c.scope.startFromCurrent ? " from here" : ""));
        EXPECT_EQ(walk(c.scope), c.names);
        EXPECT_EQ(list.dataset().recNo(), here);
        EXPECT_EQ(list.dataset().query(), condition);
    }
    // Started from a record in the middle of the order.
    list.clearFilter();
    ASSERT_TRUE(list.search("Last Name", "BOND"));
    EXPECT_EQ(walk({Choice::AllRecords, true}), QStringList({"Bond", "Cole", "Dunn"}));
}

TEST_F(ScopeWalkTest, StopsWhenAskedAndCountsTheScope) {
    ScopeWalk w(list, {Choice::AllRecords, false});
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.total(), 4u);
    int visited = 0;
    const Result<int> n = forEachInScope(list, {Choice::AllRecords, false}, [&](int) { return ++visited < 2; });
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 2);
}

TEST_F(ScopeWalkTest, AScopeTheListCannotGiveIsAnError) {
    // No filter: no records matching it.
    const Result<int> noFilter = forEachInScope(list, {Choice::MatchingFilter, false}, [](int) { return true; });
    EXPECT_FALSE(noFilter);
    EXPECT_FALSE(noFilter.message().isEmpty());
    // No current record: an empty table.
    AddressList empty;
    ASSERT_TRUE(empty.OpenQVWDBF(makeAddressTable(home, "EMPTY", {})));
    EXPECT_FALSE(forEachInScope(empty, {Choice::CurrentRecord, false}, [](int) { return true; }));
    const Result<int> none = forEachInScope(empty, {Choice::AllRecords, false}, [](int) { return true; });
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, 0);
}

}  // namespace
