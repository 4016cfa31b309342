#include "record_grid.h"

#include "data/dialog_service.h"

#include <QHeaderView>
#include <QStyle>

namespace qorvel {

// Stored text fields can be edited; the record being edited shows its changes.
class RecordGrid::Model : public DatasetModel {
public:
    Model(Dataset& dataset, QObject* parent) : DatasetModel(dataset, parent), dataset_(dataset) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = DatasetModel::flags(index);
        const DatasetField* field = dataset_.field(fieldAt(index.column()));
        if (field && !field->calculated && (field->type == 'C' || field->type == 'N'))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && dataset_.isEditing() &&
            recnoAt(index.row()) == dataset_.recNo())
            return dataset_.text(fieldAt(index.column()));
        return DatasetModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        const uint32_t recno = recnoAt(index.row());
        const QString field = fieldAt(index.column());
        if (dataset_.text(field) == value.toString() && dataset_.recNo() == recno)
            return true;
        const bool ok =
            (dataset_.recNo() == recno || dataset_.goToRecord(recno)) && dataset_.setText(field, value.toString());
        if (!ok)
            dialogs().error(dataset_.lastError());
        return ok;
    }

private:
    Dataset& dataset_;
};

RecordGrid::RecordGrid(Dataset& dataset, QWidget* parent) : QTableView(parent), dataset_(dataset) {
    model_ = new Model(dataset, this);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    fitColumns();
    // Moving in the grid moves the table, and the other way round.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        const uint32_t recno = model_->recnoAt(cur.row());
        if (recno && recno != dataset_.recNo() && !dataset_.goToRecord(recno) && dataset_.isEditing())
            dialogs().error(dataset_.lastError());
    });
    connect(&dataset_, &Dataset::recordChanged, this, &RecordGrid::followRecord);
    connect(model_, &DatasetModel::rowsReloaded, this, &RecordGrid::followRecord);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit fieldDoubleClicked(model_->fieldAt(index.column())); });
}

void RecordGrid::reloadColumns() {
    model_->reloadColumns();
    fitColumns();
    followRecord();
}

void RecordGrid::fitColumns() {
    // Wide enough for the field in average characters (long ones start at 16) and
    // for the column's title.
    constexpr int kWidestStart = 16;
    const int charWidth = fontMetrics().averageCharWidth();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const DatasetField* f = dataset_.field(model_->fieldAt(c));
        const int chars = f ? std::min(std::max(f->size, 3), kWidestStart) : 10;
        setColumnWidth(c, std::max(charWidth * chars + margin, horizontalHeader()->sectionSizeHint(c)));
    }
}

void RecordGrid::followRecord() {
    const int row = model_->rowOf(dataset_.recNo());
    if (row < 0 || row == currentIndex().row())
        return;
    const int column = std::max(0, currentIndex().column());
    setCurrentIndex(model_->index(row, column));
    scrollTo(model_->index(row, column));
}

}  // namespace qorvel
