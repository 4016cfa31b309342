#pragma once

#include "utilities/column_assignment.h"

#include <QTableWidget>
#include <functional>

class QDialog;
class QMenu;

// The "Field Match" grid of both match windows: one row per address field (its label in
// the first column), and in the second the column or source field that feeds it. Each
// choice feeds at most one row.
class FieldMatchGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FieldMatchGrid(QWidget* parent = nullptr);

    // rows: the address fields' labels; choices: the names of the columns or source
    // fields; fileName goes into the second heading.
    void setUp(const QStringList& rows, const QStringList& choices, const QString& fileName,
               const qorvel::ColumnAssignment& assignment);
    // Which choices a row may take (all, unless set).
    void setAccepts(std::function<bool(int row, int choice)> accepts) { accepts_ = std::move(accepts); }
    const qorvel::ColumnAssignment& assignment() const { return assignment_; }

    // The pop-up of "&Select Field" for a row: "(none)" and the choices it accepts, the
    // one assigned now checked; each action's data is the choice (-1 for none).
    QMenu* choiceMenu(int row, QWidget* parent);
    // "&Select Field": the pop-up at the mouse for the current row.
    void selectField();
    // Gives the current row a choice (-1 clears it), taking it from any other row.
    void chooseForCurrent(int choice);
    void clearCurrent() { chooseForCurrent(-1); }
    void clearAll();

private:
    void refreshRow(int row);

    QStringList choices_;
    qorvel::ColumnAssignment assignment_;
    std::function<bool(int, int)> accepts_;
};

// Lays out a match window: upper (the sample or the records) under its caption above the
// "Field Match" grid, and at the side "&Select Field", "&Clear Current", "Clear &All",
// the mouse-help button, "Ok", "Cancel" and "Help".
void layOutMatchWindow(QDialog* window, QWidget* upper, const QString& upperCaption, FieldMatchGrid* grid,
                       int helpTopic);

// The colours of both grids of the match windows: the selected cell white on blue, the
// other cells black on white, the headings bold white on dark grey.
void styleMatchGrid(QTableWidget* grid);
