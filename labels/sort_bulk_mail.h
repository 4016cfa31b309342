#pragma once

#include "labels/presort.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qorvel {
class Dataset;
}

namespace qorvel::labels {

// "Bulk Mail Presorting": presorts the records of the table as a label run has
// restricted them the moment it shows, writes the presort file and closes itself.
// Cancel asks first; cancelled while reading, nothing is written.
class TSortBulkMail : public QDialog {
    Q_OBJECT
public:
    TSortBulkMail(Dataset& table, const QString& presortFile, QWidget* parent = nullptr);

    // What the presort found, once the file was written and nobody cancelled.
    std::optional<PresortSummary> result() const { return completed_ ? summary_ : std::nullopt; }
    QString statusText() const;
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void DoTheSort();
    // Shows a status line and lets the window answer its button.
    void SetLabel1(const QString& text);
    void CancelClick();

    Dataset& table_;
    QString file_;
    QLabel* status_;
    QCheckBox* done_;  // not shown: whether the presort completed
    QPushButton* cancel_;
    bool started_ = false, running_ = false, cancelled_ = false, completed_ = false;
    std::optional<PresortSummary> summary_;
};

}  // namespace qorvel::labels
