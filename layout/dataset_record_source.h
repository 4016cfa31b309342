#pragma once

#include "layout/record_source.h"

namespace qorvel {
class Dataset;
}

namespace qorvel::layout {

// The open address table as a record source for data elements.
class DatasetRecordSource final : public RecordSource {
public:
    explicit DatasetRecordSource(const Dataset& dataset) : dataset_(dataset) {}

    bool isOpen() const override;
    QVector<Field> fields() const override;
    std::optional<QString> text(const QString& fieldName) const override;
    QString memo(const QString& fieldName) const override;

private:
    const Dataset& dataset_;
};

}  // namespace qorvel::layout
