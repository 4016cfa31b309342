#pragma once

#include "letters/letter_print_job.h"
#include "print/print_driver_window.h"

namespace qorvel::letters {

// "Print Status Screen": runs one letter print job on the printer when it first shows,
// with "Printing page N" after each record, Cancel (asking "Cancel print job?") and a
// final status: "Letter Print Completed!", "Letter Print Canceled!", or for a run an
// error ended, "Letter Print Failed!" with the error's text.
class TLetterPrint : public print::PrintDriverWindow {
    Q_OBJECT
public:
    TLetterPrint(LetterPrintJob& job, print::PrinterDevice& device, QWidget* parent = nullptr);

    int pageCount() const { return job_.pages(); }

protected:
    QString cancelQuestion() const override { return QStringLiteral("Cancel print job?"); }
    QString finalFormat(Outcome outcome) const override;

private:
    LetterPrintJob& job_;
};

}  // namespace qorvel::letters
