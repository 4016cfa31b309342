#pragma once

#include "data/dataset_model.h"

#include <QTableView>

namespace qorvel {

// The records of a dataset as an editable grid: a click on a cell of a stored text
// field begins editing it, and the record stays in edit until it is saved, undone or
// left. The grid's current row and the dataset's current record follow each other.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(Dataset& dataset, QWidget* parent = nullptr);

    DatasetModel* rows() const { return model_; }
    // Columns follow the dataset's visible fields again (after moving one).
    void reloadColumns();

signals:
    // A double-click in the column of this field (the tag mark's column).
    void fieldDoubleClicked(const QString& field);

private:
    class Model;
    void followRecord();
    void fitColumns();

    Dataset& dataset_;
    DatasetModel* model_;
};

}  // namespace qorvel
