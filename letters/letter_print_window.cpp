#include "letters/letter_print_window.h"

#include <QLabel>

namespace qorvel::letters {

TLetterPrint::TLetterPrint(Dataset& addresses, int copies, bool onlyCurrentRecord, QWidget* parent)
    : PrintDriverWindow(Mode::Print, parent), addresses_(addresses), copies_(copies), onlyCurrent_(onlyCurrentRecord) {
    setObjectName(QStringLiteral("TLetterPrint"));
    setWindowTitle(QStringLiteral("Print Status Screen"));
    // A failed run shows its error under the status; long messages wrap.
    if (auto* status = findChild<QLabel*>(QStringLiteral("status")))
        status->setWordWrap(true);
}

void TLetterPrint::print(print::TBaseReport& report) {
    report.Title = QStringLiteral("Letters");
    job_ = std::make_unique<LetterPrintJob>(addresses_, template_, copies_, onlyCurrent_);
    LetterPrintJob::Hooks hooks;
    // After each record the canvas stands on the last page printed, so its page number
    // is the count of pages printed so far.
    report.StatusFormat = QStringLiteral("Printing page %p");
    hooks.progress = [this, &report](int) {
        report.UpdateStatus();
        pump();
    };
    hooks.shouldEnd = [this] { return shouldEnd(); };
    job_->print(report, hooks);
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
