#include "letters/letter_print_job.h"

#include "letters/letter_merge.h"
#include "print/base_report.h"

#include <stdexcept>

namespace qorvel::letters {

LetterPrintJob::LetterPrintJob(Dataset& addresses, const rtf::RichDocument& letterTemplate, int copies,
                               bool onlyCurrentRecord, QDate today)
    : addresses_(addresses), copies_(std::clamp(copies, 1, 999)), onlyCurrent_(onlyCurrentRecord), today_(today) {
    template_.copyFrom(letterTemplate);
}

void LetterPrintJob::print(print::TBaseReport& canvas, const Hooks& hooks) {
    pages_ = letters_ = 0;
    // The current record is printed even when an earlier move ran into the end and left
    // the table saying so.
    if (addresses_.recNo() == 0)
        return;
    for (;;) {
        printRecord(canvas);
        if (onlyCurrent_)
            break;
        if (!addresses_.next()) {
            // The end of the records, or a record that could not be read.
            if (!addresses_.eof())
                throw std::runtime_error(addresses_.lastError().toStdString());
            break;
        }
        if (hooks.progress)
            hooks.progress(pages_);
        if (hooks.shouldEnd && hooks.shouldEnd())
            break;
        canvas.NewPage();
    }
    if (hooks.progress)
        hooks.progress(pages_);
}

void LetterPrintJob::printRecord(print::TBaseReport& canvas) {
    letter_.copyFrom(template_);
    const FieldReader field = [this](const QString& name) { return addresses_.text(name); };
    ReplaceTokens(letter_, mergeValues(field, today_));
    const QRectF area = letter_.pageSettings().contentInches();
    for (int copy = 0; copy < copies_; ++copy) {
        if (copy > 0)
            canvas.NewPage();
        int start = 0;
        do {
            if (start > 0)
                canvas.NewPage();
            start = letter_.renderPage(canvas, area, start);
            ++pages_;
        } while (start > 0);
        ++letters_;
    }
}

}  // namespace qorvel::letters
