#pragma once

#include "layout/record_source.h"

#include <QHash>

// A record source over a list of fields and one record's values.
class ListRecordSource final : public qorvel::layout::RecordSource {
public:
    QVector<Field> list;
    QHash<QString, QString> values;  // by field name
    QHash<QString, QString> memos;
    bool open = true;

    // The address fields with their display labels, and MEMO.
    static ListRecordSource addressFields();

    bool isOpen() const override { return open; }
    QVector<Field> fields() const override { return list; }
    std::optional<QString> text(const QString& fieldName) const override;
    QString memo(const QString& fieldName) const override { return memos.value(fieldName); }
};
