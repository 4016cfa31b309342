#pragma once

#include "utilities/column_assignment.h"
#include "utilities/import_sample.h"

#include <QDialog>

class FieldMatchGrid;
class QTableWidget;

// "ASCII File Import Match Fields": the first lines of the file split into columns, and
// the grid in which each address field is given the column that feeds it.
class TAsciiMatch : public QDialog {
    Q_OBJECT
public:
    // choices: the columns as the pop-up names them.
    TAsciiMatch(const qorvel::ImportSample& sample, const QStringList& choices,
                const QVector<qorvel::ImportTarget>& targets, const QString& fileName,
                const qorvel::ColumnAssignment& current, QWidget* parent = nullptr);

    QTableWidget* sampleGrid() const { return sample_; }
    FieldMatchGrid* matchGrid() const { return match_; }
    // The assignments as the grid shows them; callers read it after Ok.
    const qorvel::ColumnAssignment& assignment() const;

private:
    QTableWidget* sample_;
    FieldMatchGrid* match_;
};
