// The qorvel-dbf command line, run as a user would.
#include "tag_pages.h"
#include "temp_dir.h"
#include "tool_run.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace qorvel::engine;

namespace {

ToolRun tool(const std::string& args) { return runTool(args); }

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

class DbfTool : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.file("ADD0001.DBF");
        ASSERT_EQ(tool("gen-address " + file + " 400 --seed 11").status, 0);
    }
    TempDir dir;
    std::string file;
};

TEST_F(DbfTool, InfoListsFieldsAndTags) {
    const ToolRun r = tool("info " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("records     400"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LNAME      C  30 0"), std::string::npos);
    EXPECT_NE(r.out.find("MEMO       M  10 0"), std::string::npos);
    EXPECT_NE(r.out.find("tags        26"), std::string::npos);
    EXPECT_NE(r.out.find("STATEZIP   UPPER(STATE-ZIP)"), std::string::npos);
}

TEST_F(DbfTool, CountsOrdersSeeksAndChecks) {
    const int all = std::stoi(tool("count " + file + " --show-deleted").out);
    const int live = std::stoi(tool("count " + file).out);
    EXPECT_EQ(all, 400);
    EXPECT_LT(live, all);
    EXPECT_GT(live, 300);  // about one in ten is deleted
    EXPECT_EQ(std::stoi(tool("count " + file + " --where \"!ISDEL\" --show-deleted").out), live);
    const auto order = lines(tool("order " + file + " LNAME").out);
    EXPECT_EQ(order.size(), 400u);
    const ToolRun seek = tool("seek " + file + " LNAME " + "SMITH");
    EXPECT_EQ(seek.status, 0);
    EXPECT_NE(seek.out, "");
    EXPECT_EQ(tool("seek " + file + " LNAME ZZZZZZ").out, "not found\n");
    EXPECT_EQ(tool("check " + file).out, "ok\n");
    const auto csv = lines(tool("dump " + file + " --csv --where \"UPPER(STATE)='MA'\" --order ZIP").out);
    ASSERT_GT(csv.size(), 2u);
    EXPECT_EQ(csv[0].rfind("RECNO,DELETED,LNAME,FNAME", 0), 0u);
}

TEST_F(DbfTool, PackAndReindexKeepTheTableWhole) {
    const int live = std::stoi(tool("count " + file).out);
    EXPECT_EQ(tool("pack " + file).status, 0);
    EXPECT_EQ(std::stoi(tool("count " + file + " --show-deleted").out), live);
    EXPECT_EQ(tool("reindex " + file).status, 0);
    EXPECT_EQ(tool("check " + file).out, "ok\n");
}

TEST_F(DbfTool, ErrorsGoToStandardErrorWithStatusOne) {
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"count " + dir.file("missing.dbf"), "not found"},
        {"order " + file + " NOSUCH", "there is no tag NOSUCH"},
        {"count " + file + " --where \"UPPER(NOPE)='X'\"", "Unknown field or function"},
        {"frobnicate " + file, "unknown command"},
        {"count " + file + " --bogus", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST_F(DbfTool, CheckNamesADamagedPageAndEveryBadMemo) {
    // A leaf in the middle of LNAME that looks like a freed page: its walk ends there.
    const uint32_t leaf = pagesOf(file, "LNAME").leaves[3];
    std::string index = TempDir::read(dir.file("ADD0001.CDX"));
    index.replace(leaf, 512, blankLeaf());
    TempDir::write(dir.file("ADD0001.CDX"), index);
    // Two records whose memo fields (the last field) point into the memo file's header.
    const auto h = (*DbfFile::open(file, OpenMode::SharedReadOnly))->header();
    std::string b = TempDir::read(file);
    for (size_t r : {7, 9})
        b.replace(h.headerLength + r * h.recordLength - 10, 10, "         2");
    TempDir::write(file, b);
    const ToolRun r = tool("check " + file);
    EXPECT_EQ(r.status, 1);
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_NE(out[0].find("index page at offset " + std::to_string(leaf)), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("(tag LNAME)"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("Record 7, MEMO: ADD0001.FPT is damaged: memo block 2 lies inside the file header"),
              std::string::npos) << out[1];
    EXPECT_NE(out[2].find("Record 9, MEMO:"), std::string::npos) << out[2];
}

TEST_F(DbfTool, ReindexNeedsNothingButTheTable) {
    // The index's own header, which lists its tags, is gone.
    std::string index = TempDir::read(dir.file("ADD0001.CDX"));
    index.replace(0, 512, std::string(512, '\xEE'));
    TempDir::write(dir.file("ADD0001.CDX"), index);
    EXPECT_EQ(tool("check " + file).status, 1);
    const ToolRun r = tool("reindex " + file);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tool("check " + file).out, "ok\n");
    EXPECT_NE(tool("info " + file).out.find("tags        26"), std::string::npos);
}

TEST_F(DbfTool, CheckFindsAnIndexThatDisagrees) {
    // Change a last name behind the index's back.
    std::string b = TempDir::read(file);
    const size_t firstRecord = 32 + 23 * 32 + 1;
    b.replace(firstRecord + 1, 5, "ZZZZZ");
    TempDir::write(file, b);
    const ToolRun r = tool("check " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("wrong key for record 1"), std::string::npos) << r.out;
}

}  // namespace
