#include "envelopes/envelope_form.h"

#include <QPushButton>

namespace qorvel::envelopes {

TEnvelopeForm::TEnvelopeForm(Mode mode, print::PrintJob& job, print::PrinterDevice& device, QWidget* parent)
    : PrintDriverWindow(mode, job, device, parent) {
    setObjectName(QStringLiteral("TEnvelopeForm"));
    report().Title = QStringLiteral("Qorvel");
    button()->setWhatsThis(mode == Mode::Print ? QStringLiteral("Cancels the printing at once.")
                                               : QStringLiteral("Stops the preview; the envelopes made so far are shown."));
}

QString TEnvelopeForm::finalFormat(Outcome outcome) const {
    const bool printing = mode() == Mode::Print;
    switch (outcome) {
    case Outcome::Canceled:
        return printing ? QStringLiteral("\rEnvelope Print Canceled!") : QStringLiteral("\rEnvelope Preview Canceled!");
    case Outcome::Stopped: return QStringLiteral("\rPreview Stopped!");
    case Outcome::Failed: return PrintDriverWindow::finalFormat(outcome);
    case Outcome::Completed:
    case Outcome::Running: break;
    }
    return QStringLiteral("\rEnvelope Print Completed!");
}

}  // namespace qorvel::envelopes
