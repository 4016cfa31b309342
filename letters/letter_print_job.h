#pragma once

#include "data/dataset.h"
#include "rtf/rich_document.h"

#include <QDate>
#include <functional>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::letters {

// One print run of a letter, without any window: for each record from the table's
// current one to the end of its condition (or the current one alone), the letter is
// merged afresh and printed `copies` times, page by page as the rich-text component
// breaks it, each copy and each record starting on a new sheet. The status window and
// the batch command both run it on their canvas.
class LetterPrintJob {
public:
    struct Hooks {
        // After each record, with the pages printed so far: show progress, let the
        // window breathe.
        std::function<void(int pages)> progress;
        // Asked after each record (after progress): true ends the run there.
        std::function<bool()> shouldEnd;
    };

    // The template is copied; the table is read as the job runs.
    LetterPrintJob(Dataset& addresses, const rtf::RichDocument& letterTemplate, int copies, bool onlyCurrentRecord,
                   QDate today = QDate::currentDate());

    // REQUIRES: the canvas is printing. Throws std::runtime_error, with the table's own
    // message, when a record cannot be read: the run then must not pass for complete.
    void print(print::TBaseReport& canvas, const Hooks& hooks = {});

    int pages() const { return pages_; }       // pages printed so far
    int letters() const { return letters_; }   // merged letters printed (copies counted)

private:
    void printRecord(print::TBaseReport& canvas);

    Dataset& addresses_;
    rtf::RichDocument template_;
    rtf::RichDocument letter_;
    int copies_;
    bool onlyCurrent_;
    QDate today_;
    int pages_ = 0, letters_ = 0;
};

}  // namespace qorvel::letters
