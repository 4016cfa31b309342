// The one file class under the table, memo and index files: whole reads and writes,
// and every failure told with the file's name and the reason.
#include "engine/dbf_file.h"
#include "engine/file.h"

#include "temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace qorvel::engine;

namespace {

bool says(const Status& st, const std::string& text) { return st.message().find(text) != std::string::npos; }

TEST(File, ReadsAndWritesWholeRangesAndSaysWhereTheFileEnds) {
    TempDir dir;
    const std::string path = dir.file("DATA.BIN");
    auto f = File::create(path, File::Create::New);
    ASSERT_TRUE(f) << f.message();
    ASSERT_TRUE(f->write(4, "body", 4));
    ASSERT_TRUE(f->write(0, "head", 4));
    ASSERT_TRUE(f->sync());
    EXPECT_EQ(*f->size(), 8u);
    char got[8];
    ASSERT_TRUE(f->read(0, got, 8));
    EXPECT_EQ(std::string(got, 8), "headbody");
    const Status past = f->read(6, got, 4);
    EXPECT_FALSE(past);
    EXPECT_EQ(past.message(), "DATA.BIN is damaged: it ends before offset 10");
    ASSERT_TRUE(f->truncate(2));
    EXPECT_EQ(*f->size(), 2u);

    // Created anew only when asked to replace; read-only stays read-only.
    EXPECT_TRUE(says(File::create(path, File::Create::New).status(), "Cannot create DATA.BIN: File exists"));
    auto reading = File::open(path, false, "the memo file DATA.BIN");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->write(0, "x", 1).message(), "the memo file DATA.BIN is open read-only");
    EXPECT_EQ(File::open(dir.file("NONE.BIN"), false).message(), "File " + dir.file("NONE.BIN") + " not found");
    ASSERT_TRUE(File::create(path, File::Create::Replace));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(File, FailuresOfSizeLockAndFolderAreReported) {
    TempDir dir;
    // Something that opens but is no file: its size cannot be had.
    std::filesystem::create_directory(dir.file("FOLDER.DBF"));
    auto folder = File::open(dir.file("FOLDER.DBF"), false);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->size().message(), "FOLDER.DBF is not a file");
    EXPECT_TRUE(says(DbfFile::open(dir.file("FOLDER.DBF"), OpenMode::SharedReadOnly).status(),
                     "FOLDER.DBF is not a DBF table"));

    // A file one opener holds for writing cannot be locked by another.
    const std::string path = dir.file("LOCKED.DBF");
    TempDir::write(path, "x");
    auto first = File::open(path, true);
    auto second = File::open(path, true);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->lock(true));
    EXPECT_EQ(second->lock(true).message(), "LOCKED.DBF is in use by another program or user");
    EXPECT_EQ(second->lock(false).message(), "LOCKED.DBF is in use by another program or user");

    // Syncing a folder that is not there, and renaming what is not there, say so.
    EXPECT_TRUE(syncDirectoryOf(dir.file("NOWHERE/X.DBF")).message().find("Cannot open the folder") == 0);
    EXPECT_TRUE(syncDirectoryOf(path));
    EXPECT_TRUE(says(replaceFile(dir.file("GONE.TMP"), path), "Cannot replace " + path));
    EXPECT_EQ(TempDir::read(path), "x");
}

}  // namespace
