#include "utilities/dbf_match_window.h"

#include "utilities/field_match_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

using namespace qorvel;

namespace {

// The source's records that are not deleted, one row each, one column per offered field.
class SourceRecords : public QAbstractTableModel {
public:
    explicit SourceRecords(DbfSource& source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
        for (uint32_t r = 1; r <= source.table->recordCount(); ++r) {
            if (!source.table->deletedAt(r))
                rows_.push_back(r);
        }
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(source_.fields.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const SourceField& f = source_.fields[index.column()];
        if (f.type == 'M')
            return QStringLiteral("(memo)");
        return QString::fromStdString(source_.table->stringAt(rows_[size_t(index.row())], f.index));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return section < source_.fields.size() ? source_.fields[section].name : QVariant();
        return section + 1;
    }

private:
    DbfSource& source_;
    std::vector<uint32_t> rows_;
};

}  // namespace

TDBFMatch::TDBFMatch(DbfSource& source, const QVector<DbfTarget>& targets, const QString& fileName,
                     const ColumnAssignment& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("DBF File Import Match Fields"));
    browser_ = new QTableView(this);
    browser_->setObjectName(QStringLiteral("Browser"));
    browser_->setModel(new SourceRecords(source, browser_));
    browser_->setWhatsThis(QStringLiteral("The records of the file you import from."));
    browser_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    browser_->horizontalHeader()->setDefaultSectionSize(110);

    match_ = new FieldMatchGrid(this);
    match_->setObjectName(QStringLiteral("MatchGrid"));
    match_->setWhatsThis(QStringLiteral(
        "Each Qorvel field and the field of the file it is filled from. Double-click a row, or press Select "
        "Field, to choose; only fields whose kind the row can hold are offered, and each fills one row at most."));
    QStringList labels, choices;
    for (const DbfTarget& t : targets)
        labels << t.label;
    for (const SourceField& f : source.fields)
        choices << f.name;
    match_->setAccepts([targets, fields = source.fields](int row, int choice) {
        return acceptsSource(targets[row], fields[choice]);
    });
    match_->setUp(labels, choices, fileName, current);

    layOutMatchWindow(this, browser_, QStringLiteral("Import DBF File Browser"), match_, 7021);
    resize(720, 600);
}

const ColumnAssignment& TDBFMatch::assignment() const { return match_->assignment(); }
