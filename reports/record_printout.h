#pragma once

#include "data/status.h"
#include "print/print_job.h"

#include <QStringList>
#include <array>
#include <bitset>

namespace qorvel {
class Dataset;
class ScopeWalk;
}  // namespace qorvel

namespace qorvel::reports {

// A field a record printout can show: the name of its choice ("Fields to Print"), the
// label it prints under and the stored field it prints. The memo comes last.
struct PrintoutField {
    const char* choice;
    const char* label;
    const char* field;  // "DATE" prints as the display date
};
inline constexpr int kPrintoutFields = 21;
const std::array<PrintoutField, kPrintoutFields>& printoutFields();
inline constexpr int kMemoChoice = kPrintoutFields - 1;

// Which fields print, by their place in printoutFields().
using PrintoutChoices = std::bitset<kPrintoutFields>;

// Choices from a list of choice names separated by commas ("Last,First,Memo"), letter
// case ignored; an unknown name is an error that lists the names.
Result<PrintoutChoices> parsePrintoutChoices(const QString& names);

// The record printout: a page header (page number and date at the right, a rule
// above and below the page's text), the chosen fields as labelled lines, then the
// memo in italics, continued on further pages when it is long.
class RecordPrintoutJob : public print::PrintJob {
public:
    // Prints the table's current record.
    RecordPrintoutJob(Dataset& table, PrintoutChoices choices);
    // Prints every record the walk visits, each from a new page.
    // REQUIRES: the walk has been started.
    RecordPrintoutJob(Dataset& table, PrintoutChoices choices, ScopeWalk& walk);

    QString title() const override { return QStringLiteral("Qorvel"); }
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

    // Records printed by the last run.
    int printed() const { return printed_; }

private:
    void PrintTheReport(print::TBaseReport& r);
    void PrintHeaderFooter(print::TBaseReport& r);
    void PrintItem(print::TBaseReport& r, const QString& label, const QString& value);
    void PrinttheMemo(print::TBaseReport& r);
    void memoStop(print::TBaseReport& r, int boxLines);

    Dataset& table_;
    PrintoutChoices choices_;
    ScopeWalk* walk_ = nullptr;
    int printed_ = 0;
};

}  // namespace qorvel::reports
