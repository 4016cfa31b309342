#include "utilities/field_match_grid.h"

#include "ui/help_window.h"

#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorvel;

void styleMatchGrid(QTableWidget* grid) {
    grid->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; color: black; gridline-color: #c0c0c0;"
        " selection-background-color: #0000c0; selection-color: white; }"
        "QHeaderView::section { background: #505050; color: white; font-weight: bold; padding: 2px;"
        " border: 1px solid #808080; }"));
}

FieldMatchGrid::FieldMatchGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(2);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    styleMatchGrid(this);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        setCurrentCell(row, 1);
        selectField();
    });
}

void FieldMatchGrid::setUp(const QStringList& rows, const QStringList& choices, const QString& fileName,
                           const ColumnAssignment& assignment) {
    choices_ = choices;
    assignment_ = assignment;
    setHorizontalHeaderLabels({QStringLiteral("Qorvel Field"), QStringLiteral("Import from Field (in ") + fileName +
                                                                   QLatin1Char(')')});
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* label = new QTableWidgetItem(rows[r]);
        // The field names read as the grid's left headings.
        label->setBackground(QColor(0xd3, 0xd3, 0xd3));
        label->setForeground(Qt::black);
        label->setFlags(Qt::ItemIsEnabled);
        setItem(r, 0, label);
        setItem(r, 1, new QTableWidgetItem);
        refreshRow(r);
    }
    resizeColumnToContents(0);
    setColumnWidth(0, columnWidth(0) + 16);
    if (rowCount() > 0)
        setCurrentCell(0, 1);
}

void FieldMatchGrid::refreshRow(int row) {
    const int c = assignment_.columnOf(row);
    item(row, 1)->setText(c >= 0 && c < choices_.size() ? choices_[c] : QString());
}

QMenu* FieldMatchGrid::choiceMenu(int row, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const int now = assignment_.columnOf(row);
    auto add = [&](const QString& text, int choice) {
        QAction* a = menu->addAction(text);
        a->setData(choice);
        a->setCheckable(true);
        a->setChecked(choice == now);
    };
    add(QStringLiteral("(none)"), -1);
    for (int c = 0; c < choices_.size(); ++c) {
        if (!accepts_ || accepts_(row, c))
            add(choices_[c], c);
    }
    return menu;
}

void FieldMatchGrid::selectField() {
    const int row = currentRow();
    if (row < 0)
        return;
    QMenu* menu = choiceMenu(row, this);
    if (QAction* chosen = menu->exec(QCursor::pos()))
        chooseForCurrent(chosen->data().toInt());
    menu->deleteLater();
}

void FieldMatchGrid::chooseForCurrent(int choice) {
    const int row = currentRow();
    if (row < 0)
        return;
    assignment_.assign(row, choice);
    for (int r = 0; r < rowCount(); ++r)
        refreshRow(r);
}

void FieldMatchGrid::clearAll() {
    assignment_.clearAll();
    for (int r = 0; r < rowCount(); ++r)
        refreshRow(r);
}

void layOutMatchWindow(QDialog* window, QWidget* upper, const QString& upperCaption, FieldMatchGrid* grid,
                       int helpTopic) {
    auto button = [window](const QString& caption, const QString& whatsThis) {
        auto* b = new QPushButton(caption, window);
        b->setWhatsThis(whatsThis);
        return b;
    };
    QPushButton* select = button(QStringLiteral("&Select Field"),
                                 QStringLiteral("Chooses what fills the field of the current row."));
    QPushButton* clearCurrent =
        button(QStringLiteral("&Clear Current"), QStringLiteral("The field of the current row is not filled."));
    QPushButton* clearAll = button(QStringLiteral("Clear &All"), QStringLiteral("No field is filled."));
    QPushButton* ok = button(QStringLiteral("Ok"), QStringLiteral("Keeps these matches for the import."));
    ok->setDefault(true);
    QPushButton* cancel =
        button(QStringLiteral("Cancel"), QStringLiteral("Closes the window and keeps the matches as they were."));
    QPushButton* help = button(QStringLiteral("Help"), QStringLiteral("Opens the help topic of this window."));
    QObject::connect(select, &QPushButton::clicked, grid, &FieldMatchGrid::selectField);
    QObject::connect(clearCurrent, &QPushButton::clicked, grid, &FieldMatchGrid::clearCurrent);
    QObject::connect(clearAll, &QPushButton::clicked, grid, &FieldMatchGrid::clearAll);
    QObject::connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, window, [window, helpTopic] { qorvel::showHelpTopic(helpTopic, window); });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {select, clearCurrent, clearAll})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(qorvel::makeMouseHelpButton(window), 0, Qt::AlignLeft);
    for (QPushButton* b : {ok, cancel, help})
        side->addWidget(b);
    auto* grids = new QVBoxLayout;
    grids->addWidget(new QLabel(upperCaption, window));
    grids->addWidget(upper, 2);
    grids->addWidget(new QLabel(QStringLiteral("Field Match"), window));
    grids->addWidget(grid, 3);
    auto* layout = new QHBoxLayout(window);
    layout->addLayout(grids, 1);
    layout->addLayout(side);
}
