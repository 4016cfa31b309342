#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace qorvel::layout {

// Where data elements read the current record: the open address table in the
// program, a list of values in tests.
class RecordSource {
public:
    struct Field {
        QString name;          // as the table spells it: "LNAME"
        QString displayLabel;  // what the user sees: "Last Name"
        char type = 'C';       // C text, L logical, M memo, N number, D date
        bool visible = true;
        int tag = 0;
    };

    virtual ~RecordSource() = default;
    virtual bool isOpen() const = 0;
    // In field order.
    virtual QVector<Field> fields() const = 0;
    // Text of a field of the current record; nullopt when there is no such field.
    virtual std::optional<QString> text(const QString& fieldName) const = 0;
    // Memo text; empty when the memo is empty or cannot be read.
    virtual QString memo(const QString& fieldName) const = 0;

    // The field whose display label is `label` (the last one when several are).
    std::optional<Field> fieldByLabel(const QString& label) const {
        std::optional<Field> found;
        for (const Field& f : fields())
            if (f.displayLabel == label)
                found = f;
        return found;
    }
};

}  // namespace qorvel::layout
