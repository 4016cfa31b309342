// Case conversion, search and replace and deleting records on small tables: their
// rules, which records each run touches, and what each leaves in force.
#include "utilities/bulk_edit_case.h"
#include "utilities/bulk_edit_delete.h"
#include "utilities/bulk_edit_replace.h"

#include "maintenance_tables.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(ConvertCaseTest, OnlyAToZChange) {
    const struct {
        const char* value;
        CaseConversion conversion;
        const char* expected;
    } cases[] = {
        {"mcdonald o'brien", CaseConversion::Capitalized, "Mcdonald O'brien"},
        {"3RD STREET", CaseConversion::Capitalized, "3rd Street"},
        {"  two  blanks", CaseConversion::Capitalized, "  Two  Blanks"},
        {"ann-marie", CaseConversion::Capitalized, "Ann-marie"},
        {"élan vital", CaseConversion::Upper, "éLAN VITAL"},
        {"ÉCOLE Road", CaseConversion::Lower, "École road"},
        {"", CaseConversion::Upper, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(convertCase(QString::fromUtf8(c.value), c.conversion), QString::fromUtf8(c.expected));
    }
}

TEST(SearchExpressionTest, BuiltAsTheTableSays) {
    const auto request = [](const char* find, bool contains, bool caseSensitive) {
        ReplaceRequest r;
        r.field = 0;  // Last Name
        r.find = QString::fromUtf8(find);
        r.contains = contains;
        r.caseSensitive = caseSensitive;
        return r;
    };
    const struct {
        ReplaceRequest request;
        const char* expression;
    } cases[] = {
        {request("", false, false), "EMPTY(LNAME)"},
        {request("", true, true), "EMPTY(LNAME)"},
        {request("Smi", true, true), "\"Smi\"$LNAME"},
        {request("Smi", true, false), "upper(\"SMI\")$upper(LNAME)"},
        {request("Smi", false, true), "LEFT(LNAME,3)==\"Smi\""},
        {request("Smi", false, false), "LEFT(upper(LNAME),3)==upper(\"SMI\")"},
        {request("O\"Hara", false, true), "LEFT(LNAME,6)=='O\"Hara'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchExpression(c.request), QString::fromUtf8(c.expression));
}

TEST(ReplaceConfirmationTest, ThreeLines) {
    ReplaceRequest r;
    r.field = 7;  // City
    r.replacement = "Boston";
    EXPECT_EQ(replaceConfirmation(r),
              "Find records where field City\nis empty \nand replace the entire field with \"Boston\"");
    r.field = 5;
    r.find = "st";
    r.contains = true;
    r.replacement = "St";
    r.matchingTextOnly = true;
    EXPECT_EQ(replaceConfirmation(r),
              "Find records where field Address 1\ncontains: \"st\" (not case sensitive)\n"
              "and replace only the matching text with \"St\"");
    r.contains = false;
    r.caseSensitive = true;
    r.replacement.clear();
    EXPECT_EQ(
        replaceConfirmation(r),
        "Find records where field Address 1\nexactly matches: \"st\"  (case sensitive)\nand delete the matching text ");
    r.matchingTextOnly = false;
    EXPECT_EQ(replaceConfirmation(r).section('\n', 2), "and delete the entire field ");
}

TEST(ReplaceOccurrencesTest, EveryOccurrence) {
    EXPECT_EQ(replaceOccurrences("1st Street West", "st", "St", false), "1St Street WeSt");
    EXPECT_EQ(replaceOccurrences("1st Street West", "st", "St", true), "1St Street WeSt");
    EXPECT_EQ(replaceOccurrences("1ST Street", "st", "x", true), "1ST Street");
    EXPECT_EQ(replaceOccurrences("aaaa", "aa", "a", false), "aa");
    EXPECT_EQ(replaceOccurrences(QString(80, 'a'), "a", "b", false), QString(80, 'b'));  // beyond 50 as well
    EXPECT_EQ(replaceOccurrences("Straße", "SS", "x", false), "Straße");
}

class BulkEditTest : public ::testing::Test {
protected:
    void open(const std::vector<Row>& rows) {
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, rows);
        ASSERT_TRUE(openAddressTable(table, path));
    }
    std::string field(uint32_t recno, const char* name) {
        return table.table()->stringAt(recno, table.table()->fieldIndex(name));
    }

    TempHome home;
    QString path;
    Dataset table;
};

TEST_F(BulkEditTest, CaseConversionScopes) {
    const std::vector<Row> rows = {
        {{"LNAME", "smith"}, {"CITY", "boston"}},
        {{"LNAME", "jones"}, {"CITY", "boston"}},
        {{"LNAME", "adams"}, {"CITY", "salem"}},
        {{"LNAME", "brown"}, {"CITY", "boston"}, {"ISDEL", "T"}},
    };
    const struct {
        CaseScope scope;
        std::vector<const char*> upperNames;  // LNAME after the run, in record order
    } cases[] = {
        {CaseScope::CurrentRecord, {"smith", "jones", "ADAMS", "brown"}},  // Adams is current (Last Name order)
        {CaseScope::MatchingFilter, {"SMITH", "JONES", "adams", "brown"}},
        {CaseScope::AllRecords, {"SMITH", "JONES", "ADAMS", "brown"}},
    };
    for (const auto& c : cases) {
        TempHome caseHome;
        const QString p = caseHome.file("DATA/ADD0001.DBF");
        makeAddressTable(p, rows);
        Dataset t;
        ASSERT_TRUE(openAddressTable(t, p));
        const QString filtered = QStringLiteral("UPPER(CITY)=\"BOSTON\".and. !ISDEL");
        if (c.scope == CaseScope::MatchingFilter) {
            ASSERT_TRUE(t.setQuery(filtered));
        }
        const QString before = t.query();
        t.first();
        const uint32_t current = t.recNo();
        const BulkEditResult r = runCaseConversion(t, {"LNAME"}, CaseConversion::Upper, c.scope);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(t.table()->stringAt(i + 1, t.table()->fieldIndex("LNAME")), c.upperNames[i]);
        // The condition and the record in force before are back.
        EXPECT_EQ(t.query(), before);
        EXPECT_EQ(t.recNo(), current);
        t.close();
        EXPECT_EQ(dbfCheck(p), "");
    }
}

TEST_F(BulkEditTest, CaseConversionConvertsTheTickedFieldsAndStopsWhenAsked) {
    open({{{"LNAME", "smith"}, {"FNAME", "ann"}, {"CITY", "boston"}},
          {{"LNAME", "jones"}, {"FNAME", "bob"}, {"CITY", "salem"}},
          {{"LNAME", "adams"}, {"FNAME", "cy"}, {"CITY", "lynn"}}});
    const BulkEditResult r = runCaseConversion(table, {"LNAME", "CITY"}, CaseConversion::Capitalized,
                                               CaseScope::AllRecords, [](int done, int) { return done < 2; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.done, 2);
    // Last Name order: Adams, Jones; Smith is untouched.
    EXPECT_EQ(field(3, "LNAME"), "Adams");
    EXPECT_EQ(field(3, "CITY"), "Lynn");
    EXPECT_EQ(field(3, "FNAME"), "cy");
    EXPECT_EQ(field(2, "LNAME"), "Jones");
    EXPECT_EQ(field(1, "LNAME"), "smith");
}

TEST_F(BulkEditTest, SearchAndReplaceFindsAndReplaces) {
    const std::vector<Row> rows = {
        {{"LNAME", "Smith"}, {"CITY", ""}, {"STREET", "1st Street West"}},
        {{"LNAME", "Smithson"}, {"CITY", "Salem"}, {"STREET", "Elm"}},
        {{"LNAME", "SMILEY"}, {"CITY", ""}, {"STREET", "Oak"}},
        {{"LNAME", "Smart"}, {"CITY", ""}, {"STREET", "Stone st"}, {"ISDEL", "T"}},
        {{"LNAME", "Smith"}, {"CITY", ""}, {"STREET", "Stone st"}, {"ISDEL", "T"}, {"*", "1"}},
    };
    const auto request = [](int field, const char* find, bool contains, const char* replacement, bool matchingOnly) {
        ReplaceRequest r;
        r.field = field;
        r.find = find;
        r.contains = contains;
        r.replacement = replacement;
        r.matchingTextOnly = matchingOnly;
        return r;
    };
    const struct {
        const char* name;
        ReplaceRequest request;
        const char* field;
        std::vector<const char*> after;  // the field in record order
        int count;
    } cases[] = {
        {"an empty find fills empty fields",
         request(7, "", false, "Boston", false),
         "CITY",
         {"Boston", "Salem", "Boston", "Boston", ""},
         3},
        {"exact compares the beginning",
         request(0, "smi", false, "X", false),
         "LNAME",
         {"X", "X", "X", "Smart", "Smith"},
         3},
        {"every occurrence, case ignored",
         request(5, "st", true, "St", true),
         "STREET",
         {"1St Street WeSt", "Elm", "Oak", "Stone St", "Stone st"},
         2},
        {"deleting the matching text",
         request(5, "st", true, "", true),
         "STREET",
         {"1 reet We", "Elm", "Oak", "one", "Stone st"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome caseHome;
        const QString p = caseHome.file("DATA/ADD0001.DBF");
        makeAddressTable(p, rows);
        Dataset t;
        ASSERT_TRUE(openAddressTable(t, p));
        const BulkEditResult r = runSearchAndReplace(t, c.request, {});
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.done, c.count);
        for (uint32_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(t.table()->stringAt(i + 1, t.table()->fieldIndex(c.field)), c.after[i]) << "record " << i + 1;
        t.close();
        EXPECT_EQ(dbfCheck(p), "");
    }
}

TEST_F(BulkEditTest, SearchAndReplaceKeepsToTheFilterAndCutsToTheField) {
    open({{{"LNAME", "Smith"}, {"CITY", "Boston"}, {"MIDDLE", "a"}},
          {{"LNAME", "Jones"}, {"CITY", "Salem"}, {"MIDDLE", "a"}},
          {{"LNAME", "Adams"}, {"CITY", "Boston"}, {"MIDDLE", "b"}}});
    ReplaceRequest r;
    r.field = 2;  // Middle Initial, one character wide
    r.find = "a";
    r.replacement = "XYZ";
    r.matchingFilter = true;
    table.setOrderByName("CITY");
    const BulkEditResult result = runSearchAndReplace(table, r, QStringLiteral("UPPER(CITY+STATE)=\"BOSTON\""));
    EXPECT_EQ(result.done, 1);
    EXPECT_EQ(result.cut, 1);
    EXPECT_EQ(field(1, "MIDDLE"), "X");
    EXPECT_EQ(field(2, "MIDDLE"), "a");
    EXPECT_EQ(field(3, "MIDDLE"), "b");
    // The order in force before, and no condition: the launcher applies its filter.
    EXPECT_EQ(table.orderName(), QStringLiteral("CITY"));
    EXPECT_EQ(table.query(), QString());
}

TEST_F(BulkEditTest, SearchAndReplaceRefusesTextTheTableCannotHold) {
    ReplaceRequest r;
    r.replacement = QStringLiteral("Őry");
    EXPECT_FALSE(replaceRequestProblem(r).isEmpty());
    r.replacement = QStringLiteral("Öry");
    EXPECT_TRUE(replaceRequestProblem(r).isEmpty());
}

TEST_F(BulkEditTest, DeleteRecordsByScope) {
    const std::vector<Row> rows = {
        {{"LNAME", "Smith"}, {"CITY", "Boston"}},
        {{"LNAME", "Jones"}, {"CITY", "Salem"}},
        {{"LNAME", "Adams"}, {"CITY", "Boston"}, {"ISDEL", "T"}},
        {{"LNAME", "Brown"}, {"CITY", "Salem"}, {"ISDEL", "T"}, {"*", "1"}},
        {{"LNAME", "Clark"}, {"CITY", "Lynn"}},
    };
    const QString filter = QStringLiteral("UPPER(CITY+STATE)=\"BOSTON\"");
    const struct {
        const char* name;
        DeleteScope scope;
        QString filter;
        int count;
        std::vector<bool> marked;  // afterwards, in record order
        uint32_t records;          // left in the file
    } cases[] = {
        {"all empties the table", DeleteScope::All, filter, 5, {}, 0},
        {"all without a filter", DeleteScope::All, {}, 5, {}, 0},
        {"matching the filter", DeleteScope::MatchingFilter, filter, 2, {true, false, true, true, false}, 5},
        {"not matching the filter", DeleteScope::NotMatchingFilter, filter, 2, {false, true, false, true, true}, 5},
        {"not matching no filter", DeleteScope::NotMatchingFilter, {}, 0, {false, false, false, true, false}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome caseHome;
        const QString p = caseHome.file("DATA/ADD0001.DBF");
        makeAddressTable(p, rows);
        Dataset t;
        ASSERT_TRUE(openAddressTable(t, p));
        t.setQuery(c.filter);
        const BulkEditResult r = runDeleteRecords(t, c.scope, c.filter);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.done, c.count);
        ASSERT_EQ(t.table()->recordCount(), c.records);
        for (uint32_t i = 0; i < c.records; ++i) {
            EXPECT_EQ(t.table()->deletedAt(i + 1), c.marked[i]) << "record " << i + 1;
            // ISDEL goes with the mark, in the same write.
            if (c.marked[i]) {
                EXPECT_EQ(t.table()->stringAt(i + 1, t.table()->fieldIndex("ISDEL")), "T");
            }
        }
        t.close();
        EXPECT_EQ(dbfCheck(p), "");
    }
}

}  // namespace
