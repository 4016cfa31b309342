#pragma once

#include "utilities/import_frame.h"

#include <QDialog>
#include <QElapsedTimer>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// The feedback of a run shown in a window: the status line and gauge follow it, and window
// messages run every few milliseconds (after every record they would slow a long run down
// many times over); the run stops when *cancelRequested becomes true.
// REQUIRES: the controls, the flag and the timer outlive the run.
qorvel::RunFeedback windowFeedback(QLabel* status, QProgressBar* gauge, const bool* cancelRequested,
                                   QElapsedTimer* sinceEvents);

// The frame of the three import windows: the chosen file's name, a status line, a gauge,
// a row of buttons and Cancel and Help. While an import runs only the status, the gauge
// and Cancel show; afterwards the final message is shown and the window closes itself.
class ImportWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* fileNameLabel() const { return fileName_; }
    QLabel* statusLabel() const { return status_; }
    QProgressBar* gauge() const { return gauge_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool running() const { return running_; }

protected:
    ImportWindow(const QString& caption, const QString& fileCaption, int helpTopic, QWidget* parent);

    // A button of the row, left to right in the order added.
    QPushButton* addButton(const QString& caption, const QString& whatsThis);
    // Room for controls between the file name and the status line.
    QBoxLayout* extraArea() const { return extra_; }
    void showFileName(const QString& path);  // "(none)" when empty
    // The open dialog of "Select DBF File", starting beside the file chosen last.
    static std::optional<QString> askForDbfFile(const QString& last);

    // Runs the import with the window's feedback, shows its report and closes the window.
    void runImport(const std::function<qorvel::ImportOutcome(const qorvel::RunFeedback&)>& run);
    void reject() override;  // Cancel: closes, or stops a running import after the record
    void closeEvent(QCloseEvent* event) override;

private:
    void setRunning(bool on);

    QLabel* fileName_;
    QLabel* status_;
    QProgressBar* gauge_;
    QBoxLayout* buttons_;
    QBoxLayout* extra_;
    QPushButton* cancel_;
    QPushButton* help_;
    QAbstractButton* mouseHelp_;
    QList<QPushButton*> ownButtons_;
    QWidget* extraHost_;
    bool running_ = false;
    bool cancelRequested_ = false;
    bool cancelIgnored_ = false;
    QElapsedTimer sinceEvents_;
};
