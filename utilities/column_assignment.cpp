#include "utilities/column_assignment.h"

#include "data/dataset.h"

namespace qorvel {

QVector<ImportTarget> importTargets(const Dataset& table) {
    QVector<ImportTarget> out;
    for (const DatasetField& f : table.fields()) {
        if (f.calculated || !f.visible || f.type != 'C' || f.name == QLatin1String("DATE") ||
            f.name == QLatin1String("TAG"))
            continue;
        out.append(ImportTarget{f.name, f.displayLabel, f.size});
    }
    return out;
}

ColumnAssignment::ColumnAssignment(int columns, int targets) : targetOfColumn_(columns, -1), targets_(targets) {}

int ColumnAssignment::targetOf(int column) const {
    return column >= 0 && column < columnCount() ? targetOfColumn_[column] : -1;
}

int ColumnAssignment::columnOf(int target) const {
    if (target < 0)
        return -1;
    const qsizetype i = targetOfColumn_.indexOf(target);
    return i < 0 ? -1 : static_cast<int>(i);
}

void ColumnAssignment::assign(int target, int column) {
    if (target < 0 || target >= targets_)
        return;
    for (int& t : targetOfColumn_) {
        if (t == target)
            t = -1;
    }
    if (column >= 0 && column < columnCount())
        targetOfColumn_[column] = target;
}

void ColumnAssignment::clearAll() { targetOfColumn_.fill(-1); }

bool ColumnAssignment::any() const {
    for (int t : targetOfColumn_) {
        if (t >= 0)
            return true;
    }
    return false;
}

}  // namespace qorvel
