#pragma once

#include "data/borrowed_table.h"
#include "data/dataset.h"
#include "utilities/import_sample.h"
#include "utilities/import_window.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "ASCII File Import": appends the lines of a comma-delimited text file to the address
// table as new records, the columns assigned to fields in the match window or, when the
// first line holds field names, by those names.
class TAsciiImport : public ImportWindow {
    Q_OBJECT
public:
    // REQUIRES: the table is borrowed for the ASCII import (the window has its own copy).
    explicit TAsciiImport(qorvel::BorrowedTable& borrowed, QWidget* parent = nullptr);

    void SelectASCIIFileClick();
    void MatchFieldsClick();
    void ImportClick();
    // What choosing the file does (after the dialog).
    void loadFile(const QString& path);

    // The column that feeds a target ("Field 2"), or empty.
    QString MatchedFieldName(int target) const;
    const qorvel::ColumnAssignment& assignment() const { return assignment_; }
    const QVector<qorvel::ImportTarget>& targets() const { return targets_; }
    const qorvel::ImportSample& sample() const { return sample_; }

    QPushButton* selectButton() const { return select_; }
    QPushButton* matchButton() const { return match_; }
    QPushButton* importButton() const { return import_; }
    QComboBox* encodingBox() const { return encoding_; }
    QCheckBox* headerBox() const { return header_; }

private:
    void readSample();
    void headerChanged();
    void refreshButtons();
    QStringList choiceNames() const;

    qorvel::Dataset& destination_;
    QVector<qorvel::ImportTarget> targets_;
    QString path_;
    qorvel::ImportSample sample_;
    qorvel::ColumnAssignment assignment_;
    QPushButton* select_;
    QPushButton* match_;
    QPushButton* import_;
    QComboBox* encoding_;
    QCheckBox* header_;
};
