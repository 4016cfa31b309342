#pragma once

#include "print/print_driver_window.h"

namespace qorvel::labels {

// The status window of a label run ("Print Status" / "Preview Status") with the label
// texts: Cancel asks first, the final status names labels, and a preview that
// finished closes the window at once.
class TLabelPrinter : public print::PrintDriverWindow {
    Q_OBJECT
public:
    TLabelPrinter(Mode mode, print::PrintJob& job, print::PrinterDevice& device, QWidget* parent = nullptr);

protected:
    QString cancelQuestion() const override { return QStringLiteral("Cancel Label Printing?"); }
    QString finalFormat(Outcome outcome) const override;
    bool closesWhenDone(Outcome outcome) const override;
};

}  // namespace qorvel::labels
