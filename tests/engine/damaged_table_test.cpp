// Address tables damaged the way disks and crashes damage them: index pages
// overwritten, index upkeep that fails during a save, memo pointers gone wrong, and
// work files a crash left behind. Nothing may be lost, duplicated or hidden.
#include "engine/dbf_file.h"
#include "engine/sibling_file.h"
#include "engine/table.h"

#include "tag_pages.h"
#include "temp_dir.h"
#include "tool_run.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qorvel::engine;

namespace {

constexpr uint32_t kRecords = 2000;

std::string replacePage(std::string cdx, uint32_t offset, const std::string& page) {
    cdx.replace(offset, page.size(), page);
    return cdx;
}

struct Walk {
    bool ok = true;
    uint32_t records = 0;
    std::string message;
};

Walk walkOrder(Table& t) {
    Walk w;
    Status st = t.goTop();
    for (; st && !t.eof(); st = t.skip()) {
        if (++w.records > 2 * kRecords)
            return Walk{false, w.records, "the walk went round in a circle"};
    }
    w.ok = st.ok();
    w.message = st.message();
    return w;
}

class DamagedTable : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("ADD0001.DBF");
        ASSERT_EQ(runTool("gen-address " + path + " " + std::to_string(kRecords) + " --seed 7").status, 0);
        cdx = siblingFile(path, ".CDX");
        fpt = siblingFile(path, ".FPT");
        pristineCdx = TempDir::read(cdx);
        header = (*DbfFile::open(path, OpenMode::SharedReadOnly))->header();
        for (const FieldInfo& f : header.fields) {
            if (f.name == "MEMO")
                memoOffset = f.offset;
        }
    }

    std::unique_ptr<Table> open(OpenMode mode = OpenMode::Exclusive) {
        auto t = Table::open(path, mode);
        EXPECT_TRUE(t.ok()) << t.message();
        return t ? std::move(*t) : nullptr;
    }

    // Where a record's memo field lies in the table file.
    size_t memoFieldAt(uint32_t recno) const {
        return header.headerLength + size_t(recno - 1) * header.recordLength + size_t(memoOffset);
    }
    void setMemoField(uint32_t recno, const std::string& text) {
        std::string b = TempDir::read(path);
        const std::string field = std::string(10 - std::min<size_t>(10, text.size()), ' ') + text;
        b.replace(memoFieldAt(recno), 10, field);
        TempDir::write(path, b);
    }
    uint32_t memoBlock(uint32_t recno) { return uint32_t(std::stoul(TempDir::read(path).substr(memoFieldAt(recno), 10))); }
    // Records with memos, in the order of their blocks in the memo file.
    std::vector<uint32_t> recordsWithMemos() {
        std::vector<std::pair<uint32_t, uint32_t>> byBlock;
        const std::string b = TempDir::read(path);
        for (uint32_t r = 1; r <= kRecords; ++r) {
            const std::string field = b.substr(memoFieldAt(r), 10);
            if (field.find_first_not_of(' ') != std::string::npos)
                byBlock.emplace_back(uint32_t(std::stoul(field)), r);
        }
        std::sort(byBlock.begin(), byBlock.end());
        std::vector<uint32_t> out;
        for (const auto& [block, r] : byBlock)
            out.push_back(r);
        return out;
    }

    TempDir dir;
    std::string path, cdx, fpt, pristineCdx;
    DbfHeader header;
    int memoOffset = 0;
};

TEST_F(DamagedTable, ADamagedTagIsNeverWalkedShort) {
    const TagPages lname = pagesOf(path, "LNAME");
    ASSERT_GT(lname.leaves.size(), 25u);
    ASSERT_GT(lname.rootChildren.size(), 1u);
    const uint32_t leaf = lname.leaves[20], interior = lname.rootChildren[1];
    const std::string leafBytes = pristineCdx.substr(leaf, 512);
    uint32_t smiths = 0;
    {
        auto t = open(OpenMode::SharedReadOnly);
        ASSERT_TRUE(t->setQuery("UPPER(LNAME)='SMITH'").ok());
        smiths = t->queryRecordCount();
    }
    ASSERT_GT(smiths, 0u);
    const struct Case {
        const char* name;
        uint32_t page;
        std::string bytes;
    } cases[] = {
        {"leaf blanked", leaf, blankLeaf()},
        {"leaf zeroed", leaf, std::string(512, '\0')},
        {"leaf garbage", leaf, std::string(512, '\x7E')},
        {"leaf copied from another", leaf, pristineCdx.substr(lname.leaves[5], 512)},
        {"leaf keys garbage", leaf, leafBytes.substr(0, 24) + std::string(488, '\xFF')},
        {"interior garbage", interior, std::string(512, '\xEE')},
        {"interior blanked", interior, blankLeaf()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::write(cdx, replacePage(pristineCdx, c.page, c.bytes));
        const std::string named = "offset " + std::to_string(c.page);
        {
            // A condition the tag could answer counts every match all the same.
            auto t = open(OpenMode::SharedReadOnly);
            ASSERT_TRUE(t->setQuery("UPPER(LNAME)='SMITH'").ok());
            EXPECT_EQ(t->queryRecordCount(), smiths);
        }
        auto t = open();
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->productionIndexInvalid());  // pages are checked on first use, not on opening
        t->setDeletedHidden(false);
        const Status ordered = t->setOrder(t->tagArea("LNAME"));
        const Walk walk = ordered ? walkOrder(*t) : Walk{false, 0, ordered.message()};
        EXPECT_FALSE(walk.ok) << "walked " << walk.records << " records as if that were all";
        EXPECT_NE(walk.message.find(named), std::string::npos) << walk.message;
        EXPECT_TRUE(t->productionIndexInvalid());
        EXPECT_NE(t->productionIndexProblem().find(named), std::string::npos);
        // The table falls back to record order, where every record is.
        EXPECT_EQ(t->order(), 0);
        const Walk all = walkOrder(*t);
        EXPECT_TRUE(all.ok);
        EXPECT_EQ(all.records, kRecords);
        ASSERT_TRUE(t->close().ok());
        // No later open trusts the index, until it is rebuilt.
        t = open();
        EXPECT_TRUE(t->productionIndexInvalid());
        ASSERT_TRUE(t->reindex().ok());
        EXPECT_TRUE(t->checkIndexes().ok());
        t->setDeletedHidden(false);
        ASSERT_TRUE(t->setOrder(t->tagArea("LNAME")).ok());
        EXPECT_EQ(walkOrder(*t).records, kRecords);
    }
}

TEST_F(DamagedTable, IndexUpkeepThatFailsWritesTheRecordOnce) {
    // Every key that goes into LNAME (the second tag) meets the damaged root; the
    // first tag has taken its key by then.
    const uint32_t root = pagesOf(path, "LNAME").root;
    const std::string pristineDbf = TempDir::read(path);
    const struct Case {
        const char* name;
        bool append;
        uint32_t recno, records;
    } cases[] = {{"a new record", true, kRecords + 1, kRecords + 1}, {"an edited record", false, 5, kRecords}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::write(path, pristineDbf);
        TempDir::write(cdx, replacePage(pristineCdx, root, std::string(512, '\xEE')));
        auto t = open();
        t->setDeletedHidden(false);
        const int lname = t->fieldIndex("LNAME");
        ASSERT_TRUE(c.append ? t->appendBlank().ok() : *t->goTo(c.recno));
        ASSERT_TRUE(t->setString(lname, "Newman").ok());
        EXPECT_TRUE(t->post().ok());
        EXPECT_TRUE(t->productionIndexInvalid());
        EXPECT_NE(t->productionIndexProblem().find("offset " + std::to_string(root)), std::string::npos);
        // Saving again, or closing, writes nothing more.
        EXPECT_FALSE(t->pending());
        EXPECT_TRUE(t->post().ok());
        EXPECT_EQ(t->recordCount(), c.records);
        ASSERT_TRUE(t->close().ok());
        t = open();
        t->setDeletedHidden(false);
        EXPECT_EQ(t->recordCount(), c.records);
        ASSERT_TRUE(*t->goTo(c.recno));
        EXPECT_EQ(t->getString(lname), "Newman");
        EXPECT_TRUE(t->productionIndexInvalid());  // half updated: still to be rebuilt
        ASSERT_TRUE(t->reindex().ok());
        EXPECT_TRUE(t->checkIndexes().ok());
    }
}

TEST_F(DamagedTable, BadMemoPointersAreReported) {
    const std::vector<uint32_t> withMemos = recordsWithMemos();
    ASSERT_GT(withMemos.size(), 4u);
    const uint32_t r = withMemos[1];
    const std::string pristineDbf = TempDir::read(path), pristineFpt = TempDir::read(fpt);
    const uint32_t fptBlocks = uint32_t(pristineFpt.size() / 64);
    const struct Case {
        const char* name;
        std::function<void()> damage;
        const char* problem;
    } cases[] = {
        {"past the end", [&] { setMemoField(r, std::to_string(fptBlocks + 100)); }, "lies past the end of the file"},
        {"into the header", [&] { setMemoField(r, "3"); }, "lies inside the file header"},
        {"huge length",
         [&] {
             std::string b = pristineFpt;
             b.replace(size_t(memoBlock(r)) * 64 + 4, 4, "\x7F\xFF\xFF\xFF");
             TempDir::write(fpt, b);
         },
         "claims 2147483647 bytes"},
        {"not a number", [&] { setMemoField(r, "12ab"); }, "is not a memo block number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::write(path, pristineDbf);
        TempDir::write(fpt, pristineFpt);
        c.damage();
        auto t = open(OpenMode::SharedReadOnly);
        t->setDeletedHidden(false);
        ASSERT_TRUE(*t->goTo(r));
        const int memo = t->fieldIndex("MEMO");
        auto text = t->getMemo(memo);
        ASSERT_FALSE(text.ok());
        EXPECT_NE(text.message().find(c.problem), std::string::npos) << text.message();
        EXPECT_FALSE(t->memoEmpty(memo));
        const auto problems = t->memoProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind("Record " + std::to_string(r) + ", MEMO: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(DamagedTable, AnEditedMemoNeverWritesOverAnother) {
    const std::vector<uint32_t> withMemos = recordsWithMemos();
    ASSERT_GT(withMemos.size(), 4u);
    // A, B and C have the first three memos of the file, one after the other.
    const uint32_t a = withMemos[0], b = withMemos[1], c = withMemos[2];
    const std::string pristineDbf = TempDir::read(path), pristineFpt = TempDir::read(fpt);
    const uint32_t blockA = memoBlock(a), blockC = memoBlock(c);
    const struct Case {
        const char* name;
        std::function<void()> damage;
        const char* problem;
        size_t editedLength;
    } cases[] = {
        {"B shares A's block", [&] { setMemoField(b, std::to_string(blockA)); },
         "shares memo block", 5},
        {"A claims the space of B",
         [&] {
             std::string memoFile = pristineFpt;
             const uint32_t claimed = (blockC - blockA) * 64 - 8 + 10;  // into C's memo
             const char length[4] = {char(claimed >> 24), char(claimed >> 16), char(claimed >> 8), char(claimed)};
             memoFile.replace(size_t(blockA) * 64 + 4, 4, length, 4);
             TempDir::write(fpt, memoFile);
         },
         "lies inside the memo of record", size_t(blockC - blockA) * 64 - 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir::write(path, pristineDbf);
        TempDir::write(fpt, pristineFpt);
        k.damage();
        auto t = open();
        t->setDeletedHidden(false);
        const int memo = t->fieldIndex("MEMO");
        const auto problems = t->memoProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(k.problem), std::string::npos) << problems[0];
        std::map<uint32_t, std::string> others;
        for (uint32_t r : {b, c}) {
            ASSERT_TRUE(*t->goTo(r));
            others[r] = *t->getMemo(memo);
        }
        const std::string edited(k.editedLength, 'e');
        ASSERT_TRUE(*t->goTo(a));
        ASSERT_TRUE(t->setMemo(memo, edited).ok());
        ASSERT_TRUE(t->post().ok());
        EXPECT_EQ(*t->getMemo(memo), edited);
        EXPECT_NE(memoBlock(a), blockA);  // a block of its own
        for (uint32_t r : {b, c}) {
            ASSERT_TRUE(*t->goTo(r));
            EXPECT_EQ(*t->getMemo(memo), others[r]) << "record " << r;
        }
    }
}

TEST_F(DamagedTable, WorkFilesOfACrashedPackOrRebuildGoAtTheNextOpen) {
    const std::string packed = path + ".pack~", rebuilt = cdx + ".rebuild~";
    for (const std::string& f : {packed, rebuilt})
        TempDir::write(f, "half written");
    open(OpenMode::SharedReadOnly);  // a reader leaves them: the writer may be at work
    EXPECT_TRUE(fileExists(packed) && fileExists(rebuilt));
    auto t = open();
    EXPECT_FALSE(fileExists(packed) || fileExists(rebuilt));
    EXPECT_EQ(t->recordCount(), kRecords);
    EXPECT_TRUE(t->checkIndexes().ok());
}

TEST_F(DamagedTable, CreatingATableLeavesFilesOfTheSameNameAlone) {
    const std::string fresh = dir.file("NEW.DBF");
    for (const char* ext : {".FPT", ".CDX"}) {
        SCOPED_TRACE(ext);
        const std::string other = dir.file(std::string("NEW") + ext);
        TempDir::write(other, "an earlier table's file");
        const Status st = Table::create(fresh, {{"NAME", 'C', 10}, {"NOTE", 'M', 10}});
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message().find(other + " already exists"), std::string::npos) << st.message();
        EXPECT_EQ(TempDir::read(other), "an earlier table's file");
        EXPECT_FALSE(fileExists(fresh));
        std::filesystem::remove(other);
    }
    EXPECT_TRUE(Table::create(fresh, {{"NAME", 'C', 10}, {"NOTE", 'M', 10}}).ok());
}

}  // namespace
