#include "engine/codepage.h"
#include "engine/table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qorvel::engine {

namespace {

bool memoType(char t) { return t == 'M' || t == 'G' || t == 'P'; }

}  // namespace

std::optional<uint32_t> Table::memoPointer(const char* record, int field) const {
    const FieldInfo& f = fields()[size_t(field)];
    const char* p = record + f.offset;
    if (f.width == 4) {
        uint32_t v = 0;
        std::memcpy(&v, p, 4);
        return v;
    }
    uint64_t v = 0;
    for (int i = 0; i < f.width; ++i) {
        if (p[i] >= '0' && p[i] <= '9')
            v = v * 10 + uint64_t(p[i] - '0');
        else if (p[i] != ' ' && p[i] != '\0')
            return std::nullopt;
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return uint32_t(v);
}

Result<uint32_t> Table::memoBlockOf(const char* record, int field) const {
    if (auto block = memoPointer(record, field))
        return *block;
    const FieldInfo& f = fields()[size_t(field)];
    return Status::Error(dbf_->name() + " is damaged: the memo field " + f.name + " holds \"" +
                         cp1252::toUtf8(std::string(record + f.offset, size_t(f.width))) +
                         "\", which is not a memo block number");
}

std::string Table::readMemoRaw(const char* record, int field) const {
    if (!fpt_)
        return {};
    auto m = fpt_->read(memoPointer(record, field).value_or(0));
    return m ? *m : std::string();
}

Result<std::string> Table::getMemo(int field) const {
    auto pending = pendingMemos_.find(field);
    if (pending != pendingMemos_.end())
        return cp1252::toUtf8(pending->second);
    return memoFrom(currentBytes(), field);
}

Result<std::string> Table::memoAt(uint32_t recno, int field) const {
    if (recno < 1 || recno > recordCount())
        return Status::Error("Record " + std::to_string(recno) + " does not exist");
    return memoFrom(dbf_->record(recno), field);
}

Result<std::string> Table::memoFrom(const char* record, int field) const {
    if (field < 0 || field >= int(fields().size()) || !memoType(fields()[size_t(field)].type))
        return Status::Error("Field " + std::to_string(field + 1) + " is not a memo field");
    if (!fpt_)
        return std::string();
    auto block = memoBlockOf(record, field);
    if (!block)
        return block.status();
    auto m = fpt_->read(*block);
    if (!m)
        return m.status();
    return cp1252::toUtf8(*m);
}

bool Table::memoEmpty(int field) const {
    if (field < 0 || field >= int(fields().size()))
        return true;
    auto pending = pendingMemos_.find(field);
    if (pending != pendingMemos_.end())
        return pending->second.empty();
    return memoPointer(currentBytes(), field) == 0u;
}

Status Table::setMemo(int field, std::string_view utf8) {
    if (field < 0 || field >= int(fields().size()) || !memoType(fields()[size_t(field)].type))
        return Status::Error("Field " + std::to_string(field + 1) + " is not a memo field");
    if (!fpt_)
        return Status::Error("The table has no memo file");
    auto bytes = cp1252::fromUtf8(utf8);
    if (!bytes)
        return Status::Error(bytes.message() + " (field " + fields()[size_t(field)].name + ")");
    if (auto st = prepareEdit(); !st)
        return st;
    pendingMemos_[field] = std::move(*bytes);
    return Status::Ok();
}

void Table::collectMemoBlocks() {
    if (memoBlocks_)
        return;
    memoBlocks_.emplace();
    for (uint32_t r = 1; r <= recordCount(); ++r) {
        const char* record = dbf_->record(r);
        for (size_t f = 0; f < fields().size(); ++f) {
            if (!memoType(fields()[f].type))
                continue;
            if (const uint32_t block = memoPointer(record, int(f)).value_or(0))
                memoBlocks_->push_back(block);
        }
    }
    std::sort(memoBlocks_->begin(), memoBlocks_->end());
}

bool Table::memoRewritableInPlace(uint32_t block, uint64_t length) const {
    const std::vector<uint32_t>& all = *memoBlocks_;
    const auto [from, to] = std::equal_range(all.begin(), all.end(), block);
    if (to - from != 1)
        return false;  // another record shares the block (or none owns it)
    // The new text must end before the next memo starts, whatever the old memo's
    // length claims.
    const uint64_t next = to == all.end() ? fpt_->nextFree() : *to;
    return block + fpt_->blocksFor(length) <= next;
}

Status Table::storePendingMemos() {
    if (pendingMemos_.empty())
        return Status::Ok();
    collectMemoBlocks();
    for (auto& [field, text] : pendingMemos_) {
        // Only a stored record owns its memo blocks; a new record always gets new ones.
        const uint32_t old = appending_ || recno_ == 0 ? 0 : memoPointer(dbf_->record(recno_), field).value_or(0);
        if (old != 0) {
            auto stored = fpt_->read(old);
            if (stored && *stored == text)
                continue;
        }
        auto block = fpt_->write(old != 0 && memoRewritableInPlace(old, text.size()) ? old : 0, text);
        if (!block)
            return block.status();
        if (*block != old) {
            std::vector<uint32_t>& all = *memoBlocks_;
            if (old != 0) {
                if (auto at = std::lower_bound(all.begin(), all.end(), old); at != all.end() && *at == old)
                    all.erase(at);
            }
            if (*block != 0)
                all.insert(std::upper_bound(all.begin(), all.end(), *block), *block);
        }
        const FieldInfo& f = fields()[size_t(field)];
        char digits[32];
        if (f.width == 4) {
            std::memcpy(buffer_.data() + f.offset, &*block, 4);
        } else {
            if (*block == 0)
                std::memset(digits, ' ', size_t(f.width));
            else
                std::snprintf(digits, sizeof digits, "%*u", f.width, *block);
            std::memcpy(buffer_.data() + f.offset, digits, size_t(f.width));
        }
    }
    pendingMemos_.clear();
    return Status::Ok();
}

std::vector<std::string> Table::memoProblems() const {
    std::vector<std::string> problems;
    if (!fpt_)
        return problems;
    struct Pointer {
        uint32_t block, recno;
        int field;
        uint64_t blocks;  // what its length claims
    };
    std::vector<Pointer> pointers;
    for (uint32_t r = 1; r <= recordCount(); ++r) {
        const char* record = dbf_->record(r);
        for (size_t f = 0; f < fields().size(); ++f) {
            if (!memoType(fields()[f].type))
                continue;
            const std::string where = "Record " + std::to_string(r) + ", " + fields()[f].name + ": ";
            auto block = memoBlockOf(record, int(f));
            if (!block) {
                problems.push_back(where + block.message());
                continue;
            }
            if (*block == 0)
                continue;
            auto length = fpt_->storedLength(*block);
            if (!length) {
                problems.push_back(where + length.message());
                continue;
            }
            pointers.push_back(Pointer{*block, r, int(f), fpt_->blocksFor(*length)});
        }
    }
    std::sort(pointers.begin(), pointers.end(),
              [](const Pointer& a, const Pointer& b) { return a.block < b.block || (a.block == b.block && a.recno < b.recno); });
    for (size_t i = 1; i < pointers.size(); ++i) {
        const Pointer& a = pointers[i - 1];
        const Pointer& b = pointers[i];
        const std::string where = "Record " + std::to_string(b.recno) + ", " + fields()[size_t(b.field)].name + ": ";
        if (a.block == b.block)
            problems.push_back(where + "shares memo block " + std::to_string(b.block) + " with record " +
                               std::to_string(a.recno));
        else if (a.block + a.blocks > b.block)
            problems.push_back(where + "memo block " + std::to_string(b.block) + " lies inside the memo of record " +
                               std::to_string(a.recno));
    }
    return problems;
}

}  // namespace qorvel::engine
