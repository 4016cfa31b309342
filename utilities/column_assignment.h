#pragma once

#include <QString>
#include <QVector>

namespace qorvel {

class Dataset;

// An address field that can receive imported values: a row of the match grid.
struct ImportTarget {
    QString field;  // "LNAME"
    QString label;  // "Last Name", as the match grid shows it
    int width = 0;  // characters the field holds
};

// The visible character fields of the table in its field order, by display label;
// DATE and TAG never receive imported values.
QVector<ImportTarget> importTargets(const Dataset& table);

// Which column of the file feeds which target. A column feeds at most one target and a
// target takes at most one column; columns and targets are numbered from 0.
class ColumnAssignment {
public:
    ColumnAssignment() = default;
    ColumnAssignment(int columns, int targets);

    int columnCount() const { return static_cast<int>(targetOfColumn_.size()); }
    int targetCount() const { return targets_; }
    int targetOf(int column) const;  // -1 when the column feeds nothing
    int columnOf(int target) const;  // -1 when the target takes no column

    // Gives the target this column, taking the column from any other target and
    // releasing the target's previous column. column -1 clears the target.
    void assign(int target, int column);
    void clearTarget(int target) { assign(target, -1); }
    void clearAll();
    bool any() const;  // at least one column is assigned

private:
    QVector<int> targetOfColumn_;
    int targets_ = 0;
};

}  // namespace qorvel
