#pragma once

#include "layout/record_source.h"

#include <QHash>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace qorvel {
class Dataset;
}

namespace qorvel::labels {

// The records of a label run as the print loop walks them, and the current one as
// the layout's data elements read it.
class LabelRecords : public layout::RecordSource {
public:
    // Past the last record of the run: the loop ends.
    virtual bool atEnd() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    // Goes past the last record.
    virtual void toEnd() = 0;
    // In the ZIP order: the first record whose ZIP starts with the key; false (and
    // past the end) when there is none.
    virtual bool seekZip(const QString& key) = 0;
    // The first five characters of the current record's ZIP.
    virtual QString zipKey() const = 0;
};

// The open address table as the records of a run. Values are read from the table as
// they are asked for: stored fields straight from the record, calculated ones
// (FullName, CityStateZip, …) computed once per record when first asked, so moving on
// costs next to nothing. The caller freezes the table's bound controls for the run.
class DatasetLabelRecords final : public LabelRecords {
public:
    explicit DatasetLabelRecords(Dataset& table);

    bool isOpen() const override;
    QVector<Field> fields() const override { return fields_; }
    std::optional<QString> text(const QString& fieldName) const override;
    QString memo(const QString& fieldName) const override;

    bool atEnd() const override;
    void first() override;
    void next() override;
    void toEnd() override;
    bool seekZip(const QString& key) override;
    QString zipKey() const override;

private:
    Dataset& table_;
    QVector<Field> fields_;
    mutable QHash<QString, int> stored_;  // field name → its position in the record
    int zip_ = -1;
    bool pastEnd_ = false;
    mutable uint32_t calculatedFor_ = 0;  // the record `calculated_` belongs to
    mutable QHash<QString, QVariant> calculated_;
};

// What `count` makes of the table's records from its current one on (a run's pieces,
// counted before the run asks or prints anything); the table is back at that record
// afterwards, or at its first when it had none.
int countAhead(Dataset& table, const std::function<int(LabelRecords&)>& count);

}  // namespace qorvel::labels
