#include "dataset_record_source.h"

#include "data/dataset.h"

namespace qorvel::layout {

bool DatasetRecordSource::isOpen() const { return dataset_.isOpen(); }

QVector<RecordSource::Field> DatasetRecordSource::fields() const {
    QVector<Field> out;
    for (const DatasetField& f : dataset_.fields()) {
        // A field without a label of its own goes by its name ("MEMO").
        out.push_back(Field{f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel, f.type, f.visible, f.tag});
    }
    return out;
}

std::optional<QString> DatasetRecordSource::text(const QString& fieldName) const {
    if (!dataset_.field(fieldName))
        return std::nullopt;
    return dataset_.text(fieldName);
}

QString DatasetRecordSource::memo(const QString& fieldName) const { return dataset_.memo(fieldName); }

}  // namespace qorvel::layout
