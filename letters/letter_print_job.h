#pragma once

#include "data/record_scope.h"
#include "print/print_job.h"
#include "rtf/rich_document.h"

#include <QDate>

namespace qorvel {
class AddressList;
}

namespace qorvel::letters {

// One print run of a letter: for each record of the scope, in the list's order, the
// letter is merged afresh and printed `copies` times, page by page as the rich-text
// component breaks it, each copy and each record starting on a new sheet. The status
// window and the batch command both run it; the list's condition and record come back
// when the job ends.
class LetterPrintJob : public print::PrintJob {
public:
    static inline const QString kOutOfRange =
        QStringLiteral("Current record is out of range. Starting with first record");

    LetterPrintJob(AddressList& addresses, const RecordScope& scope, int copies, QDate today = QDate::currentDate());

    // The letter as stored; loaded before the run starts.
    rtf::RichDocument& Template() { return template_; }
    void setTitle(const QString& title) { title_ = title; }
    // The sheet becomes the letter's own page: a PDF file has no paper of its own.
    void setPaperFromLetter(bool on) { paperFromLetter_ = on; }

    // Checks that the letter's margins leave room for its text, then goes to the scope's
    // first record. An error (nothing changed) when either cannot be done.
    Status start();
    // After start(): the run was to start from the current record, which the scope does
    // not hold, so it starts from the first one.
    bool startMoved() const { return startMoved_; }
    // After start(): a record of the scope is current.
    bool hasRecords() const { return walk_.onRecord(); }

    QString title() const override { return title_; }
    void beforePrint(print::TBaseReport& canvas) override;
    // Starts the walk if start() was not called. Asks control.carryOn() after each
    // record. Throws std::runtime_error, with the table's own message, when a record
    // cannot be read or the walk cannot start: the run must not pass for complete.
    void print(print::TBaseReport& canvas, print::JobControl& control) override;

    int pages() const { return pages_; }      // pages printed so far
    int letters() const { return letters_; }  // merged letters printed (copies counted)

private:
    void printRecord(print::TBaseReport& canvas);

    AddressList& addresses_;
    RecordScope scope_;
    ScopeWalk walk_;
    rtf::RichDocument template_;
    rtf::RichDocument letter_;
    int copies_;
    QDate today_;
    QString title_ = QStringLiteral("Letters");
    bool paperFromLetter_ = false;
    bool started_ = false, startMoved_ = false;
    int pages_ = 0, letters_ = 0;
};

// Why a letter on this page cannot be printed: margins that leave its text less than
// half an inch either way (the text would wrap a few letters to a line over many
// pages). Empty when it can.
QString textAreaProblem(const rtf::PageSettings& page);

}  // namespace qorvel::letters
