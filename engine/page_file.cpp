#include "engine/byte_io.h"
#include "engine/page_file.h"

#include <algorithm>

namespace qorvel::engine {

namespace {

size_t g_cacheLimit = 1 << 16;  // decoded nodes kept before the less used half is dropped

}  // namespace

PageFile::~PageFile() = default;

Result<std::unique_ptr<PageFile>> PageFile::open(const std::string& path, bool writable) {
    std::unique_ptr<PageFile> f(new PageFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = writable;
    auto file = File::open(path, writable);
    if (!file)
        return file.status();
    f->file_ = std::move(*file);
    const auto size = f->file_.size();
    if (!size)
        return size.status();
    f->size_ = *size;
    return f;
}

Result<std::unique_ptr<PageFile>> PageFile::create(const std::string& path) {
    std::unique_ptr<PageFile> f(new PageFile);
    f->path_ = path;
    f->name_ = baseName(path);
    f->writable_ = true;
    auto file = File::create(path, File::Create::Replace);
    if (!file)
        return file.status();
    f->file_ = std::move(*file);
    return f;
}

Status PageFile::readBytes(uint64_t offset, char* out, size_t length) const {
    if (offset + length > size_)
        return Status::Error(name_ + " is damaged: it ends before offset " + std::to_string(offset + length));
    return file_.read(offset, out, length);
}

Status PageFile::writeBytes(uint64_t offset, const char* data, size_t length) {
    if (auto st = file_.write(offset, data, length); !st)
        return st;
    size_ = std::max(size_, offset + length);
    return Status::Ok();
}

Status PageFile::readHeaders(const std::vector<uint32_t>& offsets, std::vector<PageHeader>& out) const {
    constexpr size_t kChunk = 128 * CdxPageLayout::kPageSize;
    std::string chunk;
    uint64_t chunkAt = 0;
    out.assign(offsets.size(), PageHeader{});
    for (size_t i = 0; i < offsets.size(); ++i) {
        const uint32_t off = offsets[i];
        PageHeader& h = out[i];
        if (auto it = cache_.find(off); it != cache_.end()) {
            const CdxNode& n = *it->second.node;
            h = PageHeader{n.leaf, uint16_t(n.size()), n.left, n.right};
            continue;
        }
        if (off % CdxPageLayout::kPageSize != 0 || uint64_t(off) + CdxPageLayout::kPageSize > size_)
            return Status::Error(name_ + " is damaged: a page offset lies outside the file");
        if (off < chunkAt || uint64_t(off) + CdxPageLayout::kPageSize > chunkAt + chunk.size()) {
            chunkAt = off;
            chunk.resize(size_t(std::min<uint64_t>(kChunk, size_ - off)));
            if (auto st = readBytes(chunkAt, chunk.data(), chunk.size()); !st)
                return st;
        }
        const char* p = chunk.data() + (off - chunkAt);
        const uint16_t attr = le16(p);
        if (attr > 3)
            return Status::Error(name_ + " is damaged: index page at offset " + std::to_string(off) +
                                 " has unknown attributes");
        h = PageHeader{(attr & CdxPageLayout::kLeaf) != 0, le16(p + 2), le32(p + 4), le32(p + 8)};
    }
    return Status::Ok();
}

Result<CdxNode*> PageFile::node(uint32_t offset, int keyLength, char pad) {
    auto it = cache_.find(offset);
    if (it != cache_.end()) {
        it->second.used = ++clock_;
        return it->second.node.get();
    }
    if (offset % CdxPageLayout::kPageSize != 0 || uint64_t(offset) + CdxPageLayout::kPageSize > size_)
        return Status::Error(name_ + " is damaged: a page offset lies outside the file");
    char page[CdxPageLayout::kPageSize];
    if (auto st = readBytes(offset, page, sizeof page); !st)
        return st;
    auto n = std::make_unique<CdxNode>();
    if (auto st = decodeCdxPage(page, offset, keyLength, pad, size_, name_, *n); !st)
        return st;
    CdxNode* raw = n.get();
    cache_[offset] = Entry{std::move(n), keyLength, pad, false, ++clock_};
    return raw;
}

uint32_t PageFile::reserve(size_t pages) {
    const uint32_t at = uint32_t(size_);
    size_ += pages * CdxPageLayout::kPageSize;
    return at;
}

CdxNode* PageFile::newNode(int keyLength, char pad, bool leaf) {
    uint32_t offset;
    if (!freePages_.empty()) {
        offset = freePages_.back();
        freePages_.pop_back();
    } else {
        offset = reserve(1);
    }
    auto n = std::make_unique<CdxNode>();
    n->offset = offset;
    n->leaf = leaf;
    CdxNode* raw = n.get();
    cache_[offset] = Entry{std::move(n), keyLength, pad, true, ++clock_};
    dirty_.push_back(offset);
    return raw;
}

void PageFile::markDirty(CdxNode* n, int keyLength, char pad) {
    Entry& e = cache_[n->offset];
    e.keyLength = keyLength;
    e.pad = pad;
    if (!e.dirty) {
        e.dirty = true;
        dirty_.push_back(n->offset);
    }
}

void PageFile::release(uint32_t offset) {
    cache_.erase(offset);
    freePages_.push_back(offset);
    toBlank_.push_back(offset);
}

uint32_t PageFile::appendRaw(const std::string& pages) {
    const uint32_t at = uint32_t(size_);
    size_ += pages.size();
    return at;
}

Status PageFile::flush() {
    if (dirty_.empty() && toBlank_.empty())
        return Status::Ok();
    // Freed pages still hold old content; blank them so that nothing stale remains.
    // Pages reused since are written again below.
    for (uint32_t off : toBlank_) {
        char empty[CdxPageLayout::kPageSize];
        CdxNode blank;
        blank.offset = off;
        encodeCdxLeaf(blank, 1, ' ', empty);
        if (auto st = writeBytes(off, empty, sizeof empty); !st)
            return st;
    }
    toBlank_.clear();
    char page[CdxPageLayout::kPageSize];
    for (uint32_t off : dirty_) {
        auto it = cache_.find(off);
        if (it == cache_.end() || !it->second.dirty)
            continue;  // released since, or listed twice
        Entry& e = it->second;
        if (e.node->leaf) {
            if (!encodeCdxLeaf(*e.node, e.keyLength, e.pad, page))
                return Status::Error(name_ + ": an index page overflowed (internal error)");
        } else {
            encodeCdxInterior(*e.node, e.keyLength, page);
        }
        if (auto st = writeBytes(off, page, sizeof page); !st)
            return st;
        e.dirty = false;
    }
    dirty_.clear();
    return Status::Ok();
}

void PageFile::setNodeCacheLimit(size_t nodes) { g_cacheLimit = std::max<size_t>(nodes, 16); }

Status PageFile::trim() {
    if (cache_.size() <= g_cacheLimit)
        return Status::Ok();
    if (auto st = flush(); !st)
        return st;
    // Keep the more recently used half: the upper levels of every tree stay.
    std::vector<uint64_t> stamps;
    stamps.reserve(cache_.size());
    for (const auto& [off, e] : cache_)
        stamps.push_back(e.used);
    auto middle = stamps.begin() + std::ptrdiff_t(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    const uint64_t cut = *middle;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.used < cut ? cache_.erase(it) : std::next(it);
    return Status::Ok();
}

void PageFile::dropCache() {
    cache_.clear();
    freePages_.clear();
    toBlank_.clear();
    dirty_.clear();
}

Status PageFile::sync() { return file_.sync(); }

Status PageFile::truncate(uint64_t size) {
    dropCache();
    if (auto st = file_.truncate(size); !st)
        return st;
    size_ = size;
    return Status::Ok();
}

}  // namespace qorvel::engine
