// Any bytes as a run of changes to a small table with tags and memos: appends, edits,
// deletions, recalls, memo edits, packs, bulk runs, order walks and reopenings. After
// every step each tag agrees with the records, every memo pointer is sound, and the
// records and memos are exactly those the run made.
#include "engine/table.h"
#include "fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace qorvel::engine;

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool more() const { return p_ < end_; }
    uint8_t next() { return p_ < end_ ? *p_++ : 0; }
    std::string text(size_t most) {
        const size_t n = next() % (most + 1);
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += char('A' + next() % 26);
        return s;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

struct Row {
    std::string name, memo;
    bool deleted = false;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "write_fuzz: %s\n", what.c_str());
    std::abort();
}

void must(const Status& st, const char* step) {
    if (!st)
        fail(std::string(step) + ": " + st.message());
}

// Everything the table holds agrees with its tags, its memo file and the run.
void verify(Table& t, const std::vector<Row>& rows) {
    must(t.checkIndexes(), "check");
    for (const std::string& p : t.memoProblems())
        fail("memo: " + p);
    if (t.productionIndexInvalid())
        fail("index given up: " + t.productionIndexProblem());
    if (t.recordCount() != rows.size())
        fail("holds " + std::to_string(t.recordCount()) + " records for " + std::to_string(rows.size()));
    for (uint32_t r = 1; r <= rows.size(); ++r) {
        const Row& row = rows[r - 1];
        auto memo = t.memoAt(r, 1);
        if (t.stringAt(r, 0) != row.name || t.deletedAt(r) != row.deleted || !memo || *memo != row.memo)
            fail("record " + std::to_string(r) + " differs from what was written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzDir() + "/w.dbf";
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        std::remove((fuzzDir() + "/w" + ext).c_str());
    must(Table::create(path, {{"NAME", 'C', 12}, {"NOTE", 'M', 10}, {"N", 'N', 4}}), "create");
    auto opened = Table::open(path);
    must(opened.status(), "open");
    std::unique_ptr<Table> t = std::move(*opened);
    must(t->createTags({{"NAME", "UPPER(NAME)"}, {"BOTH", "UPPER(NAME)+STR(N,4)"}, {"DEL", "DELETED()"}}), "tags");
    t->setDeletedHidden(false);
    std::vector<Row> rows;
    Bytes in(data, size);
    for (int step = 0; step < 64 && in.more(); ++step) {
        const uint8_t op = in.next() % 9;
        const uint32_t recno = rows.empty() ? 0 : 1 + in.next() % uint32_t(rows.size());
        switch (op) {
        case 0: {  // append
            Row row{in.text(12), in.text(200), false};
            must(t->appendBlank(), "append");
            must(t->setString(0, row.name), "name");
            must(t->setNumber(2, in.next()), "number");
            must(t->setMemo(1, row.memo), "memo");
            must(t->post(), "post");
            rows.push_back(row);
            break;
        }
        case 1:  // edit a name
        case 2:  // edit a memo, often to a length near the old one
            if (recno == 0)
                break;
            if (!*t->goTo(recno))
                fail("record " + std::to_string(recno) + " cannot be reached");
            if (op == 1) {
                rows[recno - 1].name = in.text(12);
                must(t->setString(0, rows[recno - 1].name), "name");
            } else {
                rows[recno - 1].memo = in.text(uint8_t(rows[recno - 1].memo.size() + 64));
                must(t->setMemo(1, rows[recno - 1].memo), "memo");
            }
            must(t->post(), "post");
            break;
        case 3:  // delete or recall
            if (recno == 0)
                break;
            if (!*t->goTo(recno))
                fail("record cannot be reached");
            rows[recno - 1].deleted = !rows[recno - 1].deleted;
            must(rows[recno - 1].deleted ? t->deleteRecord() : t->recall(), "delete");
            break;
        case 4: {  // pack
            must(t->pack(), "pack");
            std::vector<Row> kept;
            for (const Row& r : rows) {
                if (!r.deleted)
                    kept.push_back(r);
            }
            rows.swap(kept);
            break;
        }
        case 5:
            t->beginBulk();
            break;
        case 6:
            must(t->endBulk(), "end bulk");
            break;
        case 7: {  // walk an order a little
            must(t->setOrder(in.next() % (t->orderCount() + 1)), "order");
            must(t->goTop(), "walk");
            for (int steps = in.next() % 16; !t->eof() && steps > 0; --steps)
                must(t->skip(), "walk");
            must(t->setOrder(0), "order");
            break;
        }
        case 8:  // close and open again
            must(t->close(), "close");
            opened = Table::open(path);
            must(opened.status(), "reopen");
            t = std::move(*opened);
            t->setDeletedHidden(false);
            break;
        }
        verify(*t, rows);
    }
    must(t->close(), "close");
    return 0;
}
