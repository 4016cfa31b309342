#include "field_order.h"

#include "data/dataset.h"

namespace qorvel {

void FieldOrder::bring(const QStringList& fields, int at) {
    if (saved_.isEmpty()) {
        for (const DatasetField& f : dataset_.fields())
            saved_ << f.name;
    }
    for (const QString& name : fields) {
        const int from = dataset_.fieldIndex(name);
        if (from >= 0)
            dataset_.moveField(from, at++);
    }
}

void FieldOrder::restore() {
    for (int i = 0; i < saved_.size(); ++i)
        dataset_.moveField(dataset_.fieldIndex(saved_[i]), i);
    saved_.clear();
}

}  // namespace qorvel
