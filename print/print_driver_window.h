#pragma once

#include "print/print_job.h"
#include "print/report_filer.h"
#include "print/report_printer.h"

#include <QByteArray>
#include <QDialog>

class QLabel;
class QPushButton;

namespace qorvel::print {

// The status window every print job runs in: "Print Status" with Cancel when
// printing, "Preview Status" with Stop when recording a preview. It runs the job
// when it first shows, on the given printer device, keeps the button live while
// the job draws, and ends with a final status and an Ok button. Drivers that need
// texts of their own (the cancel question, the final status) specialise it.
class PrintDriverWindow : public QDialog, private JobControl {
    Q_OBJECT
public:
    enum class Mode { Print, Preview };
    enum class Outcome { Running, Completed, Canceled, Stopped, Failed };

    PrintDriverWindow(Mode mode, PrintJob& job, PrinterDevice& device, QWidget* parent = nullptr);
    ~PrintDriverWindow() override;

    Mode mode() const { return mode_; }
    // The canvas of this run: the printer, or the recorder for a preview.
    TBaseReport& report();
    TReportPrinter& printer() { return printer_; }
    // The recorded job, for the preview window.
    const QByteArray& recording() const { return stream_; }

    bool stopRequested() const { return stopped_; }

    Outcome outcome() const { return outcome_; }
    // A preview that was not cancelled: the caller opens the preview window on it.
    bool previewReady() const;
    QString statusText() const;
    QPushButton* button() const { return button_; }

protected:
    // The question asked before cancelling a print; empty: cancel at once.
    virtual QString cancelQuestion() const { return {}; }
    virtual QString cancelQuestionTitle() const { return QStringLiteral("Confirm"); }
    // The final status format (starting with "\r").
    virtual QString finalFormat(Outcome outcome) const;
    // Whether the window closes by itself when the job ends this way.
    virtual bool closesWhenDone(Outcome) const { return false; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void run();
    void buttonPressed();
    // Between the job's units of work: the window stays live, and the job stops
    // once the print is cancelled or the preview stopped.
    bool carryOn() override;

    Mode mode_;
    PrintJob& job_;
    QByteArray stream_;
    TReportPrinter printer_;
    TReportFiler filer_;
    QLabel* status_;
    QPushButton* button_;
    bool started_ = false, running_ = false, stopped_ = false;
    Outcome outcome_ = Outcome::Running;
};

}  // namespace qorvel::print
