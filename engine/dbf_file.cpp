#include "engine/byte_io.h"
#include "engine/dbf_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorvel::engine {

DbfFile::~DbfFile() {
    if (map_)
        ::munmap(map_, mapped_);
}

Result<std::unique_ptr<DbfFile>> DbfFile::open(const std::string& path, OpenMode mode) {
    std::unique_ptr<DbfFile> f(new DbfFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = mode == OpenMode::Exclusive;
    auto file = File::open(path, f->writable_);
    if (!file)
        return file.status();
    f->file_ = std::move(*file);
    if (auto st = f->file_.lock(f->writable_); !st)
        return st;
    if (auto st = f->readStructure(); !st)
        return st;
    return f;
}

Result<File> DbfFile::createLocked(const std::string& path) {
    auto file = File::create(path, File::Create::New);
    if (!file)
        return file.status();
    if (auto st = file->lock(true); !st)
        return st;
    return file;
}

Result<std::unique_ptr<DbfFile>> DbfFile::adopt(File file, const std::string& path) {
    std::unique_ptr<DbfFile> f(new DbfFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = true;
    f->file_ = std::move(file);
    if (auto st = f->readStructure(); !st)
        return st;
    return f;
}

Status DbfFile::readStructure() {
    const auto length = file_.size();
    if (!length)
        return Status::Error(name_ + " is not a DBF table: " + length.message());
    const uint64_t size = *length;

    char fixed[32];
    if (size < 32 || !file_.read(0, fixed, 32))
        return Status::Error(name_ + " is not a DBF table: it is shorter than a table header");
    auto h = DbfHeader::parse(std::string_view(fixed, 32), name_);
    if (!h)
        return h.status();
    header_ = *h;
    if (header_.headerLength > size)
        return Status::Error(name_ + " is damaged: the file ends inside its header");
    std::string descriptors(header_.headerLength - 32, '\0');
    if (auto st = file_.read(32, descriptors.data(), descriptors.size()); !st)
        return st;
    if (auto fs = header_.parseFields(descriptors, name_); !fs)
        return fs;

    // Reconcile the count with the length: a crash can leave either behind the other.
    const uint64_t inFile = (size - header_.headerLength) / header_.recordLength;
    uint32_t count = header_.recordCount;
    if (count > inFile) {
        count = uint32_t(std::min<uint64_t>(inFile, 0xFFFFFFFFu));
        repaired_ = true;
    } else if (count < inFile) {
        // Whole records past the count are kept unless the end mark sits right after
        // the counted records (then what follows is not ours).
        char mark = 0;
        const uint64_t at = header_.headerLength + uint64_t(count) * header_.recordLength;
        const bool endMarkFirst = file_.read(at, &mark, 1).ok() && mark == 0x1A;
        if (!endMarkFirst) {
            count = uint32_t(std::min<uint64_t>(inFile, 0xFFFFFFFFu));
            repaired_ = true;
        }
    }
    count_ = count;
    header_.recordCount = count;
    return mapAtLeast(size);
}

Status DbfFile::create(const std::string& path, const DbfHeader& header) {
    auto file = File::create(path, File::Create::New, path);
    if (!file)
        return file.status();
    std::string bytes = header.serialize();
    bytes += '\x1A';
    Status written = file->write(0, bytes.data(), bytes.size());
    if (written)
        written = file->sync();
    if (!written) {
        file->close();
        ::unlink(path.c_str());
    }
    return written;
}

Status DbfFile::mapAtLeast(uint64_t bytes) {
    if (map_ && bytes <= mapped_)
        return Status::Ok();
    // Map well beyond the file so appends rarely need a new mapping; pages past the
    // end of the file are never touched.
    uint64_t want = std::max<uint64_t>(bytes + bytes / 2, bytes + (uint64_t(16) << 20));
    const uint64_t page = uint64_t(::sysconf(_SC_PAGESIZE));
    want = (want + page - 1) / page * page;
    void* m = ::mmap(nullptr, want, PROT_READ, MAP_SHARED, file_.descriptor(), 0);
    if (m == MAP_FAILED)
        return Status::Error("Cannot map " + name_ + ": " + std::strerror(errno));
    if (map_)
        ::munmap(map_, mapped_);
    map_ = static_cast<char*>(m);
    mapped_ = want;
    return Status::Ok();
}

void DbfFile::adviseSequential(bool on) const {
    if (map_)
        ::madvise(map_, mapped_, on ? MADV_SEQUENTIAL : MADV_NORMAL);
}

Status DbfFile::writeRecord(uint32_t recno, const char* data) {
    if (!writable_)
        return Status::Error(name_ + " is open read-only");
    if (recno < 1 || recno > count_)
        return Status::Error(name_ + ": record " + std::to_string(recno) + " does not exist");
    const uint64_t at = header_.headerLength + uint64_t(recno - 1) * header_.recordLength;
    if (auto st = file_.write(at, data, header_.recordLength); !st)
        return st;
    headerDirty_ = true;
    return Status::Ok();
}

Result<uint32_t> DbfFile::appendRecord(const char* data) {
    if (!writable_)
        return Status::Error(name_ + " is open read-only");
    if (count_ == 0xFFFFFFFEu)
        return Status::Error(name_ + " is full");
    const uint64_t at = header_.headerLength + uint64_t(count_) * header_.recordLength;
    std::string& buf = appendBuffer_;
    buf.assign(data, header_.recordLength);
    buf += '\x1A';
    if (auto st = mapAtLeast(at + buf.size()); !st)
        return st;
    if (auto st = file_.write(at, buf.data(), buf.size()); !st)
        return st;
    ++count_;
    header_.recordCount = count_;
    headerDirty_ = true;
    return count_;
}

Status DbfFile::truncate(uint32_t count) {
    if (!writable_)
        return Status::Error(name_ + " is open read-only");
    const uint64_t end = header_.headerLength + uint64_t(count) * header_.recordLength;
    const char mark = 0x1A;
    if (auto st = file_.truncate(end); !st)
        return st;
    if (auto st = file_.write(end, &mark, 1); !st)
        return st;
    count_ = count;
    header_.recordCount = count;
    headerDirty_ = true;
    return writeHeader();
}

Status DbfFile::writeHeader() {
    if (!writable_ || !headerDirty_)
        return Status::Ok();
    header_.stampToday();
    const std::string fixed = header_.serializeFixed();
    if (auto st = file_.write(0, fixed.data(), fixed.size()); !st)
        return st;
    headerDirty_ = false;
    return Status::Ok();
}

Status DbfFile::sync() {
    if (auto st = writeHeader(); !st)
        return st;
    return writable_ ? file_.sync() : Status::Ok();
}

}  // namespace qorvel::engine
