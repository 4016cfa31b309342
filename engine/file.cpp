#include "engine/file.h"

#include "engine/byte_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qorvel::engine {

namespace {

std::string reason() { return std::strerror(errno); }

}  // namespace

File::~File() { close(); }

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), writable_(other.writable_), path_(std::move(other.path_)),
      what_(std::move(other.what_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        writable_ = other.writable_;
        path_ = std::move(other.path_);
        what_ = std::move(other.what_);
    }
    return *this;
}

Result<File> File::open(const std::string& path, bool writable, const std::string& what) {
    File f;
    f.path_ = path;
    f.what_ = what.empty() ? baseName(path) : what;
    f.writable_ = writable;
    f.fd_ = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (f.fd_ < 0) {
        if (errno == ENOENT)
            return Status::Error("File " + path + " not found");
        return f.failure("open");
    }
    return f;
}

Result<File> File::create(const std::string& path, Create how, const std::string& what) {
    File f;
    f.path_ = path;
    f.what_ = what.empty() ? baseName(path) : what;
    f.writable_ = true;
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (how == Create::New ? O_EXCL : O_TRUNC);
    f.fd_ = ::open(path.c_str(), flags, 0644);
    if (f.fd_ < 0)
        return f.failure("create");
    return f;
}

Status File::failure(const char* doing) const {
    return Status::Error(std::string("Cannot ") + doing + " " + what_ + ": " + reason());
}

Status File::read(uint64_t offset, char* out, size_t length) const {
    size_t done = 0;
    while (done < length) {
        const ssize_t r = ::pread(fd_, out + done, length - done, off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return failure("read");
        if (r == 0)
            return Status::Error(what_ + " is damaged: it ends before offset " + std::to_string(offset + length));
        done += size_t(r);
    }
    return Status::Ok();
}

Status File::write(uint64_t offset, const char* data, size_t length) {
    if (!writable_)
        return Status::Error(what_ + " is open read-only");
    size_t done = 0;
    while (done < length) {
        const ssize_t w = ::pwrite(fd_, data + done, length - done, off_t(offset + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return failure("write");
        done += size_t(w);
    }
    return Status::Ok();
}

Result<uint64_t> File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return failure("read");
    if (!S_ISREG(st.st_mode))
        return Status::Error(what_ + " is not a file");
    return uint64_t(st.st_size);
}

Status File::truncate(uint64_t length) {
    if (::ftruncate(fd_, off_t(length)) != 0)
        return failure("write");
    return Status::Ok();
}

Status File::sync() {
    if (writable_ && ::fdatasync(fd_) != 0)
        return failure("write");
    return Status::Ok();
}

Status File::lock(bool exclusive) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0)
        return Status::Ok();
    if (errno == EAGAIN || errno == EACCES)
        return Status::Error(what_ + " is in use by another program or user");
    return failure("lock");
}

void File::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Status syncDirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::Error("Cannot open the folder " + dir + ": " + reason());
    const bool synced = ::fsync(fd) == 0;
    const std::string why = synced ? std::string() : reason();
    ::close(fd);
    if (!synced)
        return Status::Error("Cannot write the folder " + dir + ": " + why);
    return Status::Ok();
}

Status replaceFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Status::Error("Cannot replace " + to + ": " + reason());
    return Status::Ok();
}

}  // namespace qorvel::engine
