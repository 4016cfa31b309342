#include "utilities/ascii_match_window.h"

#include "ui/help_window.h"
#include "utilities/field_match_grid.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorvel;

TAsciiMatch::TAsciiMatch(const ImportSample& sample, const QStringList& choices, const QVector<ImportTarget>& targets,
                         const QString& fileName, const ColumnAssignment& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("ASCII File Import Match Fields"));
    sample_ = new QTableWidget(static_cast<int>(sample.rows.size()), sample.columnCount, this);
    sample_->setObjectName(QStringLiteral("SampleGrid"));
    sample_->setWhatsThis(QStringLiteral("The first lines of the file, split into columns as the import reads them."));
    sample_->setHorizontalHeaderLabels(sample.columnNames);
    sample_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    styleMatchGrid(sample_);
    const QFontMetrics fm(sample_->font());
    const int least = fm.horizontalAdvance(QStringLiteral("Field 12")) + 12;
    const int most = 2 * logicalDpiX();
    for (int c = 0; c < sample.columnCount; ++c) {
        for (int r = 0; r < sample.rows.size(); ++r)
            sample_->setItem(r, c, new QTableWidgetItem(sample.rows[r].value(c)));
        const int wanted = sample.sampleWidths.value(c) * fm.horizontalAdvance(QLatin1Char('W'));
        sample_->setColumnWidth(c, std::clamp(wanted, least, std::max(least, most)));
    }

    match_ = new FieldMatchGrid(this);
    match_->setObjectName(QStringLiteral("MatchGrid"));
    match_->setWhatsThis(QStringLiteral(
        "Each Qorvel field and the column of the file it is filled from. Double-click a row, or press "
        "Select Field, to choose the column; a column fills one field at most."));
    QStringList labels;
    for (const ImportTarget& t : targets)
        labels << t.label;
    match_->setUp(labels, choices, fileName, current);

    auto* select = new QPushButton(QStringLiteral("&Select Field"), this);
    select->setWhatsThis(QStringLiteral("Chooses the column that fills the field of the current row."));
    auto* clearCurrent = new QPushButton(QStringLiteral("&Clear Current"), this);
    clearCurrent->setWhatsThis(QStringLiteral("The field of the current row gets no column."));
    auto* clearAll = new QPushButton(QStringLiteral("Clear &All"), this);
    clearAll->setWhatsThis(QStringLiteral("No field gets a column."));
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
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(7011, this); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {select, clearCurrent, clearAll})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(makeMouseHelpButton(this), 0, Qt::AlignLeft);
    for (QPushButton* b : {ok, cancel, help})
        side->addWidget(b);
    auto* grids = new QVBoxLayout;
    grids->addWidget(new QLabel(QStringLiteral("Sample ASCII Fields"), this));
    grids->addWidget(sample_, 2);
    grids->addWidget(new QLabel(QStringLiteral("Field Match"), this));
    grids->addWidget(match_, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(side);
    resize(720, 560);
}

const ColumnAssignment& TAsciiMatch::assignment() const { return match_->assignment(); }
