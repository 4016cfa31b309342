#pragma once

#include "data/borrowed_table.h"
#include "data/dataset.h"
#include "utilities/import_window.h"
#include "utilities/older_import.h"

class QPushButton;

// "Import Qorvel 1.x DBF" / "Import Qorvel 2.x DBF": appends the records of a table made
// by an earlier version, copying its fields by that version's fixed plan.
class TImportOlder : public ImportWindow {
    Q_OBJECT
public:
    // REQUIRES: the table is borrowed for this import (no condition in force).
    TImportOlder(qorvel::BorrowedTable& borrowed, qorvel::OlderVersion version, QWidget* parent = nullptr);

    void SelectDBFFileClick();
    void ImportClick();
    void loadFile(const QString& path);

    QPushButton* selectButton() const { return select_; }
    QPushButton* importButton() const { return import_; }

private:
    qorvel::Dataset& table_;
    qorvel::OlderVersion version_;
    QString path_;
    qorvel::DbfSource source_;
    QPushButton* select_;
    QPushButton* import_;
};
