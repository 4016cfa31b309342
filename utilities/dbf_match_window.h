#pragma once

#include "utilities/dbf_import.h"

#include <QDialog>

class FieldMatchGrid;
class QTableView;

// "DBF File Import Match Fields": a browser of the source's records and the grid in which
// each address field is given the source field that fills it.
class TDBFMatch : public QDialog {
    Q_OBJECT
public:
    TDBFMatch(qorvel::DbfSource& source, const QVector<qorvel::DbfTarget>& targets, const QString& fileName,
              const qorvel::ColumnAssignment& current, QWidget* parent = nullptr);

    QTableView* browser() const { return browser_; }
    FieldMatchGrid* matchGrid() const { return match_; }
    const qorvel::ColumnAssignment& assignment() const;

private:
    QTableView* browser_;
    FieldMatchGrid* match_;
};
