#include "found_records_index.h"

#include <QFile>

namespace qorvel {

FoundRecordsIndex::FoundRecordsIndex(Dataset& table, QString path) : table_(table), path_(std::move(path)) {}

FoundRecordsIndex::~FoundRecordsIndex() { close(); }

engine::Status FoundRecordsIndex::create(const std::string& keyExpression) {
    engine::Table* t = table_.table();
    if (!t)
        return engine::Status::Error("No address table is open");
    close();
    QFile::remove(path_);
    auto order = t->createIndexFile(path_.toStdString(), keyExpression);
    if (!order)
        return engine::Status::Error("Unable to create " + path_.toStdString() + ": " + order.message());
    order_ = *order;
    return engine::Status::Ok();
}

engine::Status FoundRecordsIndex::show(const std::vector<uint32_t>& records) {
    engine::Table* t = table_.table();
    if (!t || order_ == 0)
        return engine::Status::Error("The index of found records was not created");
    table_.disableControls();
    engine::Status st = t->setOrder(order_);
    for (size_t i = 0; st && i < records.size(); ++i) {
        auto there = t->goTo(records[i]);
        st = !there ? there.status() : *there ? t->keyAdd() : engine::Status::Ok();
    }
    table_.enableControls();
    if (st && !table_.setOrder(order_))
        st = engine::Status::Error(table_.lastError().toStdString());
    table_.first();
    return st;
}

void FoundRecordsIndex::close() {
    if (order_ == 0)
        return;
    // A table closed meanwhile took its index files with it.
    if (engine::Table* t = table_.table()) {
        table_.cancel();
        if (t->setOrder(order_))
            (void)t->closeIndexFile();
        table_.setOrder(0);
        table_.first();
    }
    order_ = 0;
    QFile::remove(path_);
}

engine::Status examineRecords(Dataset& table, int order, std::vector<uint32_t>& found,
                              const std::function<bool(engine::Table&)>& isFound, const CheckProgress& progress) {
    engine::Table* t = table.table();
    if (!t)
        return engine::Status::Error("No address table is open");
    table.disableControls();
    engine::Status st = t->setOrder(order);
    if (st)
        st = t->goTop();
    const int total = int(t->queryRecordCount());
    for (int done = 1; st && !t->eof(); ++done) {
        if (!t->deleted() && isFound(*t))
            found.push_back(t->recNo());
        if (progress && !progress(done, total, int(found.size())))
            break;
        st = t->skip(1);
    }
    table.enableControls();
    return st;
}

}  // namespace qorvel
