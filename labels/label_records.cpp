#include "label_records.h"

#include "data/dataset.h"

namespace qorvel::labels {

namespace {
constexpr int kCalculated = -1;
constexpr int kMissing = -2;
constexpr int kUnknown = -3;  // not looked up yet
}  // namespace

DatasetLabelRecords::DatasetLabelRecords(Dataset& table) : table_(table) {
    for (const DatasetField& f : table_.fields()) {
        // A field without a label of its own goes by its name ("MEMO").
        fields_.push_back(Field{f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel, f.type, f.visible, f.tag});
        stored_.insert(f.name, f.calculated ? kCalculated : f.engineIndex);
    }
    if (const DatasetField* zip = table_.field(QStringLiteral("ZIP")))
        zip_ = zip->engineIndex;
}

bool DatasetLabelRecords::isOpen() const { return table_.isOpen(); }

std::optional<QString> DatasetLabelRecords::text(const QString& fieldName) const {
    int where = stored_.value(fieldName, kUnknown);
    if (where == kUnknown) {
        // Layouts may spell a field in another letter case than the table does.
        const DatasetField* f = table_.field(fieldName);
        where = !f ? kMissing : f->calculated ? kCalculated : f->engineIndex;
        stored_.insert(fieldName, where);
    }
    const engine::Table* t = table_.table();
    if (where == kMissing || !t)
        return std::nullopt;
    if (where >= 0)
        return QString::fromStdString(t->getString(where));
    const uint32_t recno = t->recNo();
    if (calculatedFor_ != recno || recno == 0) {
        calculated_ = table_.calculatedFor(recno);
        calculatedFor_ = recno;
    }
    const DatasetField* f = table_.field(fieldName);
    const QVariant v = calculated_.value(f->name);
    if (f->type == 'L' && !f->displayFormat.isEmpty()) {
        const QStringList words = f->displayFormat.split(QLatin1Char(';'));
        return v.toBool() ? words.value(0) : words.value(1);
    }
    return v.toString().left(f->size > 0 ? f->size : -1);
}

QString DatasetLabelRecords::memo(const QString& fieldName) const { return table_.memo(fieldName); }

bool DatasetLabelRecords::atEnd() const { return pastEnd_ || table_.eof(); }

void DatasetLabelRecords::first() {
    pastEnd_ = !table_.first();
}

void DatasetLabelRecords::next() {
    if (!table_.next())
        pastEnd_ = true;
}

void DatasetLabelRecords::toEnd() { pastEnd_ = true; }

bool DatasetLabelRecords::seekZip(const QString& key) {
    // Keys are compared with the ZIP tag's upper-cased values.
    const bool found = table_.seek(key.toUpper()) && zipKey().startsWith(key, Qt::CaseInsensitive);
    pastEnd_ = !found;
    return found;
}

QString DatasetLabelRecords::zipKey() const {
    const engine::Table* t = table_.table();
    if (!t || zip_ < 0 || t->eof())
        return {};
    return QString::fromStdString(t->getString(zip_)).left(5);
}

int countAhead(Dataset& table, const std::function<int(LabelRecords&)>& count) {
    const uint32_t start = table.recNo();
    DatasetLabelRecords records(table);
    const int n = count(records);
    if (start == 0 || !table.goToRecord(start))
        table.first();
    return n;
}

}  // namespace qorvel::labels
