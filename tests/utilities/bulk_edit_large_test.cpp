// Each bulk edit on a generated 10,000-record table: the count it reports matches a
// count made here from the records as stored, the records it leaves match what the
// test computes for them, and qorvel-dbf check passes afterwards.
#include "utilities/bulk_edit_case.h"
#include "utilities/bulk_edit_delete.h"
#include "utilities/bulk_edit_replace.h"

#include "maintenance_tables.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

constexpr unsigned kRecords = 10000;

bool isBoston(const StoredRecord& r) { return asciiUpper(r["CITY"]).rfind("BOSTON", 0) == 0; }

class TenThousandRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source_ = new QTemporaryDir;
        makeGeneratedTable(source_->filePath("GEN.DBF"), kRecords);
    }
    static void TearDownTestSuite() {
        delete source_;
        source_ = nullptr;
    }
    void SetUp() override {
        path = home.file("DATA/ADD0001.DBF");
        for (const char* ext : {"DBF", "CDX", "FPT"})
            ASSERT_TRUE(QFile::copy(source_->filePath(QStringLiteral("GEN.") + ext),
                                    home.file(QStringLiteral("DATA/ADD0001.") + ext)));
        before = readAll(path);
        ASSERT_EQ(before.size(), kRecords);
        ASSERT_TRUE(openAddressTable(table, path));
    }
    // After the run: the table closed, checked, and read back.
    std::vector<StoredRecord> closeAndRead() {
        table.close();
        EXPECT_EQ(dbfCheck(path), "");
        return readAll(path);
    }
    int count(const std::function<bool(const StoredRecord&)>& which) const {
        return int(std::count_if(before.begin(), before.end(), which));
    }

    static QTemporaryDir* source_;
    TempHome home;
    QString path;
    Dataset table;
    std::vector<StoredRecord> before;
};

QTemporaryDir* TenThousandRecords::source_ = nullptr;

TEST_F(TenThousandRecords, ConvertCaseOfThreeFields) {
    for (const auto& [conversion, convert] :
         {std::pair{CaseConversion::Upper, &asciiUpper}, std::pair{CaseConversion::Lower, &asciiLower}}) {
        const BulkEditResult r =
            runCaseConversion(table, {"LNAME", "FNAME", "CITY"}, conversion, CaseScope::AllRecords);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.done, count([](const StoredRecord& s) { return s["ISDEL"] != "T"; }));
        table.close();
        EXPECT_EQ(dbfCheck(path), "");
        const std::vector<StoredRecord> after = readAll(path);
        for (size_t i = 0; i < after.size(); ++i) {
            const bool active = before[i]["ISDEL"] != "T";
            for (const char* f : {"LNAME", "FNAME", "CITY"})
                ASSERT_EQ(after[i][f], active ? convert(before[i][f]) : before[i][f]) << "record " << i + 1;
            ASSERT_EQ(after[i]["STREET"], before[i]["STREET"]);
        }
        ASSERT_TRUE(openAddressTable(table, path));
        before = after;
    }
}

TEST_F(TenThousandRecords, SearchAndReplaceMatchingText) {
    ReplaceRequest request;
    request.field = 0;  // Last Name
    request.find = "son";
    request.contains = true;
    request.replacement = "SEN";
    request.matchingTextOnly = true;
    const BulkEditResult r = runSearchAndReplace(table, request, {});
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const int expected = count(
        [](const StoredRecord& s) { return !s.marked && asciiUpper(s["LNAME"]).find("SON") != std::string::npos; });
    EXPECT_GT(expected, 500);
    EXPECT_EQ(r.done, expected);
    const std::vector<StoredRecord> after = closeAndRead();
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i]["LNAME"], before[i].marked ? before[i]["LNAME"] : replacedSon(before[i]["LNAME"]));
}

TEST_F(TenThousandRecords, DeleteRecordsNotMatchingTheFilter) {
    const QString filter = QStringLiteral("UPPER(CITY+STATE)=\"BOSTON\"");
    table.setQuery(filter);
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::NotMatchingFilter, filter);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.done, count([](const StoredRecord& s) { return !s.marked && !isBoston(s); }));
    const std::vector<StoredRecord> after = closeAndRead();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const bool deleted = before[i].marked || !isBoston(before[i]);
        ASSERT_EQ(after[i].marked, deleted) << "record " << i + 1;
        ASSERT_EQ(after[i]["ISDEL"], deleted ? "T" : before[i]["ISDEL"]);
    }
}

TEST_F(TenThousandRecords, DeleteRecordsMatchingTheFilter) {
    const QString filter = QStringLiteral("UPPER(CITY+STATE)=\"BOSTON\"");
    table.setQuery(filter);
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::MatchingFilter, filter);
    EXPECT_EQ(r.done, count([](const StoredRecord& s) { return !s.marked && isBoston(s); }));
    const std::vector<StoredRecord> after = closeAndRead();
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i].marked, before[i].marked || isBoston(before[i])) << "record " << i + 1;
}

TEST_F(TenThousandRecords, DeleteAllEmptiesTheTable) {
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::All, {});
    EXPECT_EQ(r.done, int(kRecords));
    EXPECT_TRUE(closeAndRead().empty());
}

}  // namespace
