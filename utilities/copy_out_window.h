#pragma once

#include "data/borrowed_table.h"
#include "utilities/export_job.h"

#include <QDialog>
#include <QElapsedTimer>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

// "Copy Records Out": copies the records the main window shows (its filter, not deleted,
// in its order) to a new DBF file or to comma-delimited text. The copy starts as soon as
// a target is chosen, and the window closes itself afterwards.
class TCopyOut : public QDialog {
    Q_OBJECT
public:
    // REQUIRES: the table is borrowed for the export.
    explicit TCopyOut(qorvel::BorrowedTable& borrowed, QWidget* parent = nullptr);

    void SaveAsClick();
    // Checks the target as "Save As" does (asking before an existing file is replaced)
    // and copies; false when nothing was copied.
    bool copyTo(const QString& path);

    QRadioButton* dbfChoice() const { return dbf_; }
    QRadioButton* asciiChoice() const { return ascii_; }
    QCheckBox* fieldNamesBox() const { return fieldNames_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QLabel* statusLabel() const { return status_; }
    QProgressBar* gauge() const { return gauge_; }
    bool copying() const { return copying_; }

protected:
    void reject() override;  // while copying: asks "Cancel copy?"

private:
    qorvel::ExportFormat format() const;

    qorvel::AddressList& list_;
    QRadioButton* dbf_;
    QRadioButton* ascii_;
    QCheckBox* fieldNames_;
    QPushButton* saveAs_;
    QPushButton* cancel_;
    QPushButton* help_;
    QAbstractButton* mouseHelp_;
    QWidget* choices_;
    QWidget* progressPanel_;
    QLabel* status_;
    QProgressBar* gauge_;
    QString directory_;
    bool copying_ = false;
    bool cancelRequested_ = false;
    QElapsedTimer sinceEvents_;
};
