#include "letters/letter_print_job.h"

#include "data/address_list.h"
#include "letters/letter_merge.h"
#include "print/base_report.h"
#include "print/printer_device.h"
#include "rtf/units.h"

#include <algorithm>
#include <stdexcept>

namespace qorvel::letters {

namespace {

constexpr int kLeastTextTwips = 720;  // half an inch

QString inches(int twips) { return QString::number(rtf::twipsToInches(std::max(twips, 0)), 'f', 2); }

}  // namespace

QString textAreaProblem(const rtf::PageSettings& page) {
    const int across = page.width - page.left - page.right;
    const int down = page.height - page.top - page.bottom;
    if (across >= kLeastTextTwips && down >= kLeastTextTwips)
        return {};
    return QStringLiteral("The margins of this letter leave too little room for its text: %1 by %2 inches on a page "
                          "of %3 by %4 inches. The text needs at least half an inch each way.")
        .arg(inches(across), inches(down), inches(page.width), inches(page.height));
}

LetterPrintJob::LetterPrintJob(AddressList& addresses, const RecordScope& scope, int copies, QDate today)
    : addresses_(addresses), scope_(scope), walk_(addresses, scope), copies_(std::clamp(copies, 1, 999)),
      today_(today) {}

Status LetterPrintJob::start() {
    if (const QString problem = textAreaProblem(template_.pageSettings()); !problem.isEmpty())
        return Status::Error(problem);
    const uint32_t current = addresses_.dataset().recNo();
    if (Status started = walk_.start(); !started)
        return started;
    started_ = true;
    startMoved_ = scope_.startFromCurrent && scope_.choice != RecordScope::Choice::CurrentRecord &&
                  walk_.onRecord() && addresses_.dataset().recNo() != current;
    return Status::Ok();
}

void LetterPrintJob::beforePrint(print::TBaseReport& canvas) {
    // After each record the canvas stands on the last page printed, so its page number
    // is the count of pages printed so far.
    canvas.StatusFormat = QStringLiteral("Printing page %p");
    if (paperFromLetter_) {
        const rtf::PageSettings& page = template_.pageSettings();
        canvas.device().SetPaperSize(0, rtf::twipsToInches(page.width), rtf::twipsToInches(page.height));
    }
}

void LetterPrintJob::print(print::TBaseReport& canvas, print::JobControl& control) {
    pages_ = letters_ = 0;
    if (!started_) {
        if (Status started = start(); !started)
            throw std::runtime_error(started.message().toStdString());
    }
    Dataset& table = addresses_.dataset();
    while (walk_.onRecord()) {
        printRecord(canvas);
        if (scope_.choice == RecordScope::Choice::CurrentRecord)
            break;
        if (!walk_.next()) {
            // The end of the records, or a record that could not be read.
            if (!table.eof())
                throw std::runtime_error(table.lastError().toStdString());
            break;
        }
        canvas.UpdateStatus();
        if (!control.carryOn())
            break;
        canvas.NewPage();
    }
    canvas.UpdateStatus();
}

void LetterPrintJob::printRecord(print::TBaseReport& canvas) {
    letter_.copyFrom(template_);
    const Dataset& table = addresses_.dataset();
    const FieldReader field = [&table](const QString& name) { return table.text(name); };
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
