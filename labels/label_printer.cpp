#include "label_printer.h"

#include <QPushButton>

namespace qorvel::labels {

TLabelPrinter::TLabelPrinter(Mode mode, print::PrintJob& job, print::PrinterDevice& device, QWidget* parent)
    : PrintDriverWindow(mode, job, device, parent) {
    setObjectName(QStringLiteral("TLabelPrinter"));
    button()->setWhatsThis(mode == Mode::Print ? QStringLiteral("Cancels the printing (you are asked first).")
                                               : QStringLiteral("Stops the preview; the pages made so far are shown."));
}

QString TLabelPrinter::finalFormat(Outcome outcome) const {
    const bool printing = mode() == Mode::Print;
    switch (outcome) {
    case Outcome::Completed:
        return printing ? QStringLiteral("\rLabel Print Completed!") : PrintDriverWindow::finalFormat(outcome);
    case Outcome::Canceled:
        return printing ? QStringLiteral("\rLabel Print Canceled!") : QStringLiteral("\rLabel Preview Canceled!");
    default: return PrintDriverWindow::finalFormat(outcome);
    }
}

bool TLabelPrinter::closesWhenDone(Outcome outcome) const {
    return mode() == Mode::Preview && outcome == Outcome::Completed;
}

}  // namespace qorvel::labels
