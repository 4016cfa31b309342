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
    // The template is loaded by the caller (LoadRichText) before the window shows.
    TLetterPrint(Dataset& addresses, int copies, bool onlyCurrentRecord, QWidget* parent = nullptr);

    rtf::RichDocument& Template() { return template_; }
    int pageCount() const { return job_ ? job_->pages() : 0; }

protected:
    void print(print::TBaseReport& report) override;
    QString cancelQuestion() const override { return QStringLiteral("Cancel print job?"); }
    QString finalFormat(Outcome outcome) const override;

private:
    Dataset& addresses_;
    int copies_;
    bool onlyCurrent_;
    rtf::RichDocument template_;
    std::unique_ptr<LetterPrintJob> job_;
};

}  // namespace qorvel::letters
