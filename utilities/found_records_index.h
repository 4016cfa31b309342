#pragma once

#include "data/dataset.h"

#include <QString>
#include <functional>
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

// After each record of a check: records done, records in all, records found so far.
// Returning false stops the check after that record.
using CheckProgress = std::function<bool(int done, int total, int found)>;

// Takes every record the table's condition shows, in the given order (0: record
// order), and adds to `found` those for which isFound holds. Deletion-marked records
// are passed over. The table's controls stay frozen meanwhile.
engine::Status examineRecords(Dataset& table, int order, std::vector<uint32_t>& found,
                              const std::function<bool(engine::Table&)>& isFound, const CheckProgress& progress);

}  // namespace qorvel
