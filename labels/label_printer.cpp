#include "label_printer.h"

#include "labels/label_job.h"

#include <QPushButton>

namespace qorvel::labels {

namespace {

// Between labels: the window answers its button, and says when to stop.
struct WindowControl final : print::JobControl {
    print::PrintDriverWindow& window;
    explicit WindowControl(print::PrintDriverWindow& w) : window(w) {}
    bool carryOn() override {
        window.pump();
        return !window.shouldEnd();
    }
};

}  // namespace

TLabelPrinter::TLabelPrinter(Mode mode, QWidget* parent) : PrintDriverWindow(mode, parent) {
    setObjectName(QStringLiteral("TLabelPrinter"));
    button()->setWhatsThis(mode == Mode::Print ? QStringLiteral("Cancels the printing (you are asked first).")
                                               : QStringLiteral("Stops the preview; the pages made so far are shown."));
}

void TLabelPrinter::beforePrint(print::TBaseReport& report) {
    if (job_)
        job_->beforePrint(report);
}

void TLabelPrinter::print(print::TBaseReport& report) {
    if (!job_)
        return;
    WindowControl control(*this);
    job_->print(report, control);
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
