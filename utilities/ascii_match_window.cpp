#include "utilities/ascii_match_window.h"

#include "utilities/field_match_grid.h"

#include <QFontMetrics>
#include <QHeaderView>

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

    layOutMatchWindow(this, sample_, QStringLiteral("Sample ASCII Fields"), match_, 7011);
    resize(720, 560);
}

const ColumnAssignment& TAsciiMatch::assignment() const { return match_->assignment(); }
