#pragma once

#include "data/borrowed_table.h"
#include "data/dataset.h"
#include "utilities/dbf_import.h"
#include "utilities/import_window.h"

class QPushButton;

// "DBF File Import": appends the records of another DBF file to the address table, its
// fields assigned to address fields (proposed by name, changed in the match window).
class TDBFImport : public ImportWindow {
    Q_OBJECT
public:
    // REQUIRES: the table is borrowed for the DBF import (the window has its own copy).
    explicit TDBFImport(qorvel::BorrowedTable& borrowed, QWidget* parent = nullptr);

    void SelectDBFFileClick();
    void MatchFieldsClick();
    void ImportClick();
    void loadFile(const QString& path);

    const qorvel::ColumnAssignment& assignment() const { return assignment_; }
    const QVector<qorvel::DbfTarget>& targets() const { return targets_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* matchButton() const { return match_; }
    QPushButton* importButton() const { return import_; }

private:
    qorvel::Dataset& destination_;
    QVector<qorvel::DbfTarget> targets_;
    QString path_;
    qorvel::DbfSource source_;
    qorvel::ColumnAssignment assignment_;
    bool proposed_ = false;
    QPushButton* select_;
    QPushButton* match_;
    QPushButton* import_;
};
