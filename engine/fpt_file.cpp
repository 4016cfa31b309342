#include "engine/byte_io.h"
#include "engine/fpt_file.h"


namespace qorvel::engine {

FptFile::~FptFile() = default;

Result<std::unique_ptr<FptFile>> FptFile::open(const std::string& path, bool writable) {
    std::unique_ptr<FptFile> f(new FptFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = writable;
    auto file = File::open(path, writable, "the memo file " + f->name_);
    if (!file)
        return file.status();
    f->file_ = std::move(*file);
    const auto size = f->file_.size();
    if (!size)
        return size.status();
    f->size_ = *size;
    char h[8];
    if (f->size_ < kHeaderSize || !f->file_.read(0, h, sizeof h))
        return Status::Error(f->name_ + " is damaged: the memo file header is missing");
    f->nextFree_ = be32(h);
    f->blockSize_ = uint32_t(static_cast<unsigned char>(h[6])) << 8 | static_cast<unsigned char>(h[7]);
    if (f->blockSize_ == 0)
        return Status::Error(f->name_ + " is damaged: the memo block size is zero");
    // Never hand out blocks inside the header or below data already in the file.
    const uint64_t firstFree = (std::max<uint64_t>(f->size_, kHeaderSize) + f->blockSize_ - 1) / f->blockSize_;
    if (f->nextFree_ < firstFree && firstFree < 0xFFFFFFFFull)
        f->nextFree_ = uint32_t(firstFree);
    return f;
}

Result<std::unique_ptr<FptFile>> FptFile::create(const std::string& path, uint32_t blockSize) {
    std::unique_ptr<FptFile> f(new FptFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = true;
    f->blockSize_ = blockSize;
    auto file = File::create(path, File::Create::Replace, "the memo file " + f->name_);
    if (!file)
        return file.status();
    f->file_ = std::move(*file);
    f->nextFree_ = (kHeaderSize + blockSize - 1) / blockSize;
    if (auto st = f->writeHeader(); !st)
        return st;
    return f;
}

Status FptFile::writeHeader() {
    char h[kHeaderSize] = {};
    putBe32(h, nextFree_);
    h[6] = static_cast<char>(blockSize_ >> 8);
    h[7] = static_cast<char>(blockSize_);
    if (auto st = file_.write(0, h, sizeof h); !st)
        return st;
    size_ = std::max<uint64_t>(size_, kHeaderSize);
    return Status::Ok();
}

Result<uint32_t> FptFile::storedLength(uint32_t block) const {
    const uint64_t at = uint64_t(block) * blockSize_;
    char h[8];
    const std::string where = name_ + " is damaged: memo block " + std::to_string(block);
    if (block == 0 || at < kHeaderSize)
        return Status::Error(where + " lies inside the file header");
    if (at + 8 > size_)
        return Status::Error(where + " lies past the end of the file");
    if (auto st = file_.read(at, h, 8); !st)
        return st;
    const uint32_t length = be32(h + 4);
    if (at + 8 + length > size_)
        return Status::Error(where + " claims " + std::to_string(length) + " bytes, past the end of the file");
    return length;
}

Result<std::string> FptFile::read(uint32_t block) const {
    if (block == 0)
        return std::string();
    auto length = storedLength(block);
    if (!length)
        return length.status();
    std::string text(*length, '\0');
    if (*length > 0) {
        if (auto st = file_.read(uint64_t(block) * blockSize_ + 8, text.data(), text.size()); !st)
            return st;
    }
    return text;
}

Result<uint32_t> FptFile::write(uint32_t oldBlock, const std::string& text) {
    if (!writable_)
        return Status::Error(name_ + " is open read-only");
    if (text.empty())
        return uint32_t(0);
    if (text.size() > 0xFFFF0000u)
        return Status::Error("The memo is too long for " + name_);
    uint32_t block = 0;
    if (oldBlock != 0) {
        auto oldLength = storedLength(oldBlock);
        if (oldLength && blocksFor(text.size()) <= blocksFor(*oldLength))
            block = oldBlock;
    }
    const bool append = block == 0;
    if (append) {
        block = nextFree_;
        if (uint64_t(block) + blocksFor(text.size()) >= 0xFFFFFFFFull)
            return Status::Error(name_ + " is full");
    }
    std::string data(8, '\0');
    putBe32(data.data(), 1);
    putBe32(data.data() + 4, uint32_t(text.size()));
    data += text;
    // Pad to whole blocks so the next memo starts on a block boundary.
    data.append(blocksFor(text.size()) * blockSize_ - data.size(), '\0');
    if (auto st = file_.write(uint64_t(block) * blockSize_, data.data(), data.size()); !st)
        return st;
    size_ = std::max<uint64_t>(size_, uint64_t(block) * blockSize_ + data.size());
    if (append) {
        nextFree_ = block + uint32_t(blocksFor(text.size()));
        if (auto st = writeHeader(); !st)
            return st;
    }
    return block;
}

Status FptFile::sync() { return file_.sync(); }

}  // namespace qorvel::engine
