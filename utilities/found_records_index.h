#pragma once

#include "data/dataset.h"

#include <QString>
#include <vector>

namespace qorvel {

// A temporary index file that holds only the keys of records a check reported, so
// that with it as the order the table shows exactly those records. It lives from the
// check until its window closes, and its file is deleted then.
class FoundRecordsIndex {
public:
    FoundRecordsIndex(Dataset& table, QString path);
    ~FoundRecordsIndex();  // close()
    FoundRecordsIndex(const FoundRecordsIndex&) = delete;
    FoundRecordsIndex& operator=(const FoundRecordsIndex&) = delete;

    // Creates the index empty (a file left by an earlier run is replaced); the engine
    // makes it the order.
    engine::Status create(const std::string& keyExpression);
    // Adds the records' keys and makes the index the order, on its first record.
    engine::Status show(const std::vector<uint32_t>& records);
    // Makes it the order, closes it and deletes its file; the table is then in record
    // order. Does nothing when it was never created.
    void close();

    bool created() const { return order_ > 0; }
    int order() const { return order_; }
    const QString& path() const { return path_; }

private:
    Dataset& table_;
    QString path_;
    int order_ = 0;
};

}  // namespace qorvel
