#pragma once

#include "layout/layout_filer.h"
#include "layout/record_source.h"

#include <QHash>
#include <QMap>
#include <QVariant>
#include <vector>

// Stands in for the layout file format: element lists are kept in memory by path
// (the file itself is written as a marker so that it exists), with every published
// property in declaration order, and read back by class name the way a filer does.
class FakeFiler final : public qorvel::layout::LayoutFiler {
public:
    struct Element {
        QString className, name;
        std::vector<std::pair<QString, QVariant>> properties;
    };
    QMap<QString, std::vector<Element>> files;

    FakeFiler();
    ~FakeFiler() override;

    qorvel::engine::Status writeElements(const QString& path,
                                         const QList<qorvel::layout::TGGraphicControl*>& elements) override;
    qorvel::engine::Status readElements(const QString& path, qorvel::layout::TGBasePanel& surface,
                                        bool paste) override;
    qorvel::engine::Result<qorvel::layout::TGGraphicControl*> clone(qorvel::layout::TGGraphicControl& element,
                                                                   qorvel::layout::TGBasePanel& surface) override;

    static Element record(const qorvel::layout::TGGraphicControl& e);
    // Builds the element on the surface as a reader would ("Component" + n names).
    static qorvel::layout::TGGraphicControl* build(const Element& e, qorvel::layout::TGBasePanel& surface, bool paste);
};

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
