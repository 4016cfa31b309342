#pragma once

#include "print/print_driver_window.h"
#include "reports/zip_report.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// The status window of a ZIP report run: the count report on the printer, or
// recorded for the preview.
class TZipReport : public print::PrintDriverWindow {
    Q_OBJECT
public:
    TZipReport(Mode mode, const QStringList& lines, QWidget* parent = nullptr);

protected:
    QString cancelQuestion() const override { return QStringLiteral("Cancel Printing?"); }
    QString cancelQuestionTitle() const override { return QStringLiteral("CANCEL"); }
    QString finalFormat(Outcome outcome) const override;

private:
    ZipReportJob job_;
};

// "Count Zip Codes": counts how many of the records the main window shows carry each
// ZIP or postal code as soon as it opens, lists the counts, and prints or previews
// them as the ZIP report.
class TCountZipCodes : public QDialog {
    Q_OBJECT
public:
    explicit TCountZipCodes(Dataset& table, QWidget* parent = nullptr);
    ~TCountZipCodes() override;

    // The result is ready.
    bool counted() const { return counted_; }
    bool counting() const { return counting_; }
    const QStringList& lines() const { return lines_; }

    QLabel* caption() const { return caption_; }
    QLabel* status() const { return status_; }
    QListWidget* countList() const { return list_; }
    QPushButton* button(const QString& text) const;

    // Counts unless counted already.
    void DoTheSort();
    // Prints the report or records it and shows it in the preview window.
    void DoThePrintJob(bool preview);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void PrintButtonClick();
    void PreviewButtonClick();
    void CancelButtonClick();
    void showButtons(bool idle);
    bool progress(uint32_t recno, uint32_t done);

    Dataset& table_;
    QLabel* caption_;
    QLabel* status_;
    QProgressBar* gauge_;
    QListWidget* list_;
    QPushButton *print_, *preview_, *setup_, *ok_, *cancel_, *help_;
    QAbstractButton* mouseHelp_;
    QStringList lines_;
    QElapsedTimer shown_;  // since the status line was last redrawn
    bool activated_ = false;
    bool cancelRequested_ = false, counting_ = false, counted_ = false;
};

}  // namespace qorvel::reports
