#include "utilities/dbf_match_window.h"

#include "ui/help_window.h"
#include "utilities/field_match_grid.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

    auto* select = new QPushButton(QStringLiteral("&Select Field"), this);
    select->setWhatsThis(QStringLiteral("Chooses the field of the file that fills the field of the current row."));
    auto* clearCurrent = new QPushButton(QStringLiteral("&Clear Current"), this);
    clearCurrent->setWhatsThis(QStringLiteral("The field of the current row is not filled."));
    auto* clearAll = new QPushButton(QStringLiteral("Clear &All"), this);
    clearAll->setWhatsThis(QStringLiteral("No field is filled."));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setDefault(true);
    ok->setWhatsThis(QStringLiteral("Keeps these matches for the import."));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setWhatsThis(QStringLiteral("Closes the window and keeps the matches as they were."));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setWhatsThis(QStringLiteral("Opens the help topic of this window."));
    connect(select, &QPushButton::clicked, match_, &FieldMatchGrid::selectField);
    connect(clearCurrent, &QPushButton::clicked, match_, &FieldMatchGrid::clearCurrent);
    connect(clearAll, &QPushButton::clicked, match_, &FieldMatchGrid::clearAll);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(7021, this); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {select, clearCurrent, clearAll})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(makeMouseHelpButton(this), 0, Qt::AlignLeft);
    for (QPushButton* b : {ok, cancel, help})
        side->addWidget(b);
    auto* grids = new QVBoxLayout;
    grids->addWidget(new QLabel(QStringLiteral("Import DBF File Browser"), this));
    grids->addWidget(browser_, 2);
    grids->addWidget(new QLabel(QStringLiteral("Field Match"), this));
    grids->addWidget(match_, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(side);
    resize(720, 600);
}

const ColumnAssignment& TDBFMatch::assignment() const { return match_->assignment(); }
