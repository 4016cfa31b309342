#pragma once

#include "print/print_driver_window.h"

namespace qorvel::envelopes {

// The status window of an envelope run ("Print Status" with Cancel, "Preview Status"
// with Stop). Cancel aborts at once, without a question; when the run ends the window
// shows its final status and closes by itself.
class TEnvelopeForm : public print::PrintDriverWindow {
    Q_OBJECT
public:
    TEnvelopeForm(Mode mode, print::PrintJob& job, print::PrinterDevice& device, QWidget* parent = nullptr);

protected:
    QString finalFormat(Outcome outcome) const override;
    bool closesWhenDone(Outcome) const override { return true; }
};

}  // namespace qorvel::envelopes
