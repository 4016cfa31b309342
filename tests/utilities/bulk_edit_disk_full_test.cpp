// Bulk edits on a disk that fills up half-way. This program stands in for the C
// library's pwrite and ftruncate: while space is limited, a write that makes a file
// longer takes from what is left and fails with ENOSPC when it would need more, as a
// full disk does; overwriting in place always succeeds, and shortening a file gives
// its space back unless the disk keeps it (as one holding snapshots does).
#include "utilities/bulk_edit_delete.h"
#include "utilities/bulk_edit_replace.h"

#include "maintenance_tables.h"
#include "temp_home.h"

#include <QFile>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool g_limited = false;
bool g_shrinkingFrees = true;
long long g_spaceLeft = 0;

// Whether a file may grow to `end` bytes; takes the space when it may.
bool takeSpace(int fd, long long end) {
    struct stat st {};
    if (!g_limited || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    if (end <= st.st_size) {
        if (g_shrinkingFrees)
            g_spaceLeft += st.st_size - end;
        return true;
    }
    if (end - st.st_size > g_spaceLeft)
        return false;
    g_spaceLeft -= end - st.st_size;
    return true;
}

void limitSpace(long long bytes, bool shrinkingFrees = true) {
    g_limited = true;
    g_shrinkingFrees = shrinkingFrees;
    g_spaceLeft = bytes;
}

void freeSpace() { g_limited = false; }

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* data, size_t n, off_t offset) {
    using Fn = ssize_t (*)(int, const void*, size_t, off_t);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pwrite"));
    struct stat st {};
    // Only growth counts here; a shorter write is not a shrink.
    const long long end = static_cast<long long>(offset) + static_cast<long long>(n);
    if (::fstat(fd, &st) == 0 && end > st.st_size && !takeSpace(fd, end)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, n, offset);
}

extern "C" int ftruncate(int fd, off_t length) {
    using Fn = int (*)(int, off_t);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "ftruncate"));
    if (!takeSpace(fd, length)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, length);
}

using namespace qorvel;

namespace {

// The replacement the run makes: every "son", any case, becomes "SEN".
ReplaceRequest sonToSen() {
    ReplaceRequest r;
    r.field = 0;
    r.find = "son";
    r.contains = true;
    r.replacement = "SEN";
    r.matchingTextOnly = true;
    return r;
}

class DiskFull : public ::testing::Test {
protected:
    void SetUp() override {
        path = home.file("DATA/ADD0001.DBF");
        makeGeneratedTable(path, 10000);
        before = readAll(path);
        ASSERT_TRUE(openAddressTable(table, path));
    }
    void TearDown() override { freeSpace(); }

    // Every record is as it was or wholly changed; returns how many changed.
    int changedRecords() {
        const std::vector<StoredRecord> after = readAll(path);
        EXPECT_EQ(after.size(), before.size());
        int changed = 0;
        for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
            const std::string& now = after[i]["LNAME"];
            if (now == before[i]["LNAME"])
                continue;
            EXPECT_EQ(now, replacedSon(before[i]["LNAME"])) << "record " << i + 1;
            ++changed;
        }
        return changed;
    }
    int matching() const {
        return int(std::count_if(before.begin(), before.end(), [](const StoredRecord& r) {
            return !r.marked && asciiUpper(r["LNAME"]).find("SON") != std::string::npos;
        }));
    }

    TempHome home;
    QString path;
    Dataset table;
    std::vector<StoredRecord> before;
};

TEST_F(DiskFull, ReplaceStopsWithWholeRecordsAndTheIndexFollowsOnceThereIsRoom) {
    // Room for a few index pages: the run fails when the index must grow past them.
    limitSpace(8 * 512);
    const BulkEditResult r = runSearchAndReplace(table, sonToSen(), {});
    ASSERT_FALSE(r.error.isEmpty());
    EXPECT_NE(r.error.indexOf("No space left on device"), -1) << r.error.toStdString();
    EXPECT_GT(r.changed, 0);
    EXPECT_LT(r.changed, matching());
    EXPECT_EQ(r.done, r.changed);
    // Space is freed; the table is closed as the program closes it.
    freeSpace();
    table.close();
    EXPECT_EQ(changedRecords(), r.changed);
    EXPECT_EQ(dbfCheck(path), "");
}

TEST_F(DiskFull, EndingWhileTheDiskIsStillFullLeavesAnIndexToRebuild) {
    const pid_t child = fork();
    if (child == 0) {
        limitSpace(8 * 512);
        const BulkEditResult r = runSearchAndReplace(table, sonToSen(), {});
        // The program ends without a chance to write its index pages.
        _exit(r.error.isEmpty() ? 1 : r.changed > 0 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    table.close();
    const int changed = changedRecords();
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, matching());
    // The index reads as unfinished, never as complete: opening asks for the rebuild.
    auto t = engine::Table::open(path.toStdString());
    ASSERT_TRUE(t.ok());
    EXPECT_TRUE((*t)->productionIndexInvalid());
    ASSERT_TRUE((*t)->reindex().ok());
    ASSERT_TRUE((*t)->close().ok());
    EXPECT_EQ(dbfCheck(path), "");
}

TEST_F(DiskFull, DeleteStopsWithWholeRecords) {
    limitSpace(8 * 512);
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::MatchingFilter, {});
    ASSERT_FALSE(r.error.isEmpty());
    EXPECT_GT(r.changed, 0);
    freeSpace();
    table.close();
    int deleted = 0;
    const std::vector<StoredRecord> after = readAll(path);
    for (size_t i = 0; i < after.size(); ++i) {
        // The mark and ISDEL travel together.
        EXPECT_EQ(after[i].marked, after[i]["ISDEL"] == "T") << "record " << i + 1;
        deleted += after[i].marked && !before[i].marked;
    }
    EXPECT_EQ(deleted, r.changed);
    EXPECT_EQ(dbfCheck(path), "");
}

TEST_F(DiskFull, DeleteAllOnAFullDisk) {
    // Emptying the table frees its space first, so it needs none of its own.
    limitSpace(0);
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::All, {});
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.done, 10000);
    freeSpace();
    table.close();
    EXPECT_TRUE(readAll(path).empty());
    EXPECT_EQ(dbfCheck(path), "");
}

TEST_F(DiskFull, DeleteAllOnADiskThatKeepsFreedSpace) {
    // Nothing at all can be written: the run fails after the records are cut away,
    // and the table must neither crash nor trust its old index.
    limitSpace(0, false);
    const BulkEditResult r = runDeleteRecords(table, DeleteScope::All, {});
    EXPECT_NE(r.error.indexOf("No space left on device"), -1) << r.error.toStdString();
    EXPECT_EQ(table.recordCount(), 0u);
    EXPECT_TRUE(table.table()->productionIndexInvalid());
    freeSpace();
    table.close();
    EXPECT_TRUE(readAll(path).empty());
    EXPECT_NE(dbfCheck(path), "");
    // Rebuilding the index, as opening the table offers, puts it right.
    auto t = engine::Table::open(path.toStdString());
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE((*t)->reindex().ok());
    ASSERT_TRUE((*t)->close().ok());
    EXPECT_EQ(dbfCheck(path), "");
}

}  // namespace
