#include "letters/letter_print_window.h"

#include <QLabel>

namespace qorvel::letters {

TLetterPrint::TLetterPrint(LetterPrintJob& job, print::PrinterDevice& device, QWidget* parent)
    : PrintDriverWindow(Mode::Print, job, device, parent), job_(job) {
    setObjectName(QStringLiteral("TLetterPrint"));
    setWindowTitle(QStringLiteral("Print Status Screen"));
    // A failed run shows its error under the status; long messages wrap.
    if (auto* status = findChild<QLabel*>(QStringLiteral("status")))
        status->setWordWrap(true);
}

QString TLetterPrint::finalFormat(Outcome outcome) const {
    switch (outcome) {
    case Outcome::Completed: return QStringLiteral("\rLetter Print Completed!");
    case Outcome::Canceled: return QStringLiteral("\rLetter Print Canceled!");
    case Outcome::Failed: {
        QString why = errorText();
        why.replace(QLatin1Char('%'), QStringLiteral("%%"));
        return QStringLiteral("\rLetter Print Failed!") + (why.isEmpty() ? QString() : QStringLiteral("\r") + why);
    }
    default: return PrintDriverWindow::finalFormat(outcome);
    }
}

}  // namespace qorvel::letters
