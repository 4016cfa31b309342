#pragma once

#include "print/print_driver_window.h"

namespace qorvel::labels {

class LabelJob;

// The status window of a label run ("Print Status" / "Preview Status"): runs the label
// job on the printer, or records it for the preview, with the label texts. Cancel asks
// first; a preview that finished closes the window at once.
class TLabelPrinter : public print::PrintDriverWindow {
    Q_OBJECT
public:
    explicit TLabelPrinter(Mode mode, QWidget* parent = nullptr);
    // The job to run when the window shows.
    void setJob(LabelJob& job) { job_ = &job; }

protected:
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report) override;
    QString cancelQuestion() const override { return QStringLiteral("Cancel Label Printing?"); }
    QString finalFormat(Outcome outcome) const override;
    bool closesWhenDone(Outcome outcome) const override;

private:
    LabelJob* job_ = nullptr;
};

}  // namespace qorvel::labels
