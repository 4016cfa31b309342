#pragma once

#include "engine/status.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qorvel::engine {

// One open file of the engine (a table, a memo file, an index, a file being packed):
// whole reads and writes at a position, with short transfers and interruptions
// retried; size, sync, truncation and locks. Every failure is a Status naming the
// file and the system's reason. Closes itself; moves, never copies.
class File {
public:
    enum class Create { New, Replace };  // fail when the file exists, or empty it

    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // `what` names the file in messages ("the memo file NOTES.FPT"); empty: its name.
    static Result<File> open(const std::string& path, bool writable, const std::string& what = {});
    static Result<File> create(const std::string& path, Create how, const std::string& what = {});

    bool isOpen() const { return fd_ >= 0; }
    bool writable() const { return writable_; }
    const std::string& path() const { return path_; }
    const std::string& what() const { return what_; }
    int descriptor() const { return fd_; }  // for a memory mapping

    // REQUIRES: open. Reading past the end is an error that says the file ends early.
    Status read(uint64_t offset, char* out, size_t length) const;
    Status write(uint64_t offset, const char* data, size_t length);
    // The length on disk; an error when the system cannot tell (or it is not a file).
    Result<uint64_t> size() const;
    Status truncate(uint64_t length);
    // Data written so far is on the disk when this returns.
    Status sync();
    // A lock on the whole file that every other opener, in this process or another,
    // respects: exclusive for writing, shared for reading.
    Status lock(bool exclusive);
    void close();

private:
    Status failure(const char* doing) const;  // "Cannot <doing> <what>: <reason>"

    int fd_ = -1;
    bool writable_ = false;
    std::string path_, what_;
};

// Makes a file created or renamed in the folder of path last through a crash.
Status syncDirectoryOf(const std::string& path);
// Puts `from` in the place of `to` in one step; syncDirectoryOf(to) makes it last.
Status replaceFile(const std::string& from, const std::string& to);

}  // namespace qorvel::engine
