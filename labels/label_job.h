#pragma once

#include "labels/position_mask.h"
#include "print/print_job.h"
#include "labels/sheet_layout.h"

#include <QStringList>

namespace qorvel::layout {
class TGBasePanel;
}

namespace qorvel::labels {

class LabelRecords;

// What one label run prints, besides the layout and the records.
struct LabelJobSettings {
    SheetLayout sheet;
    PositionMask mask;
    int copies = 1;            // of each record, on consecutive positions
    bool preview = false;      // only the status text differs
    bool presort = false;      // records in the order of the presort lines
    QStringList presortLines;  // the presort file's lines
};

// The label print loop. For every record it draws the layout's elements at the next
// position of the sheet that the mask leaves on, `copies` times, starting a new sheet
// when the last row is used. With presort, the lines say the order: a package header
// becomes a separator label (the header's text, no record), a ZIP key prints every
// record whose ZIP starts with it. Counters on the layout advance with every label.
// Widget-free: the status window runs it on the printer or the recorder, the batch
// command into a PDF file, tests on a recording canvas.
class LabelJob final : public print::PrintJob {
public:
    LabelJob(layout::TGBasePanel& surface, LabelRecords& records, LabelJobSettings settings);

    QString title() const override { return QStringLiteral("Qorvel"); }
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

    // How many labels (pieces) the run would print from the records' current position,
    // copies counted and separators not: the same walk as print, drawing nothing. It
    // moves the records; the caller puts them back.
    int pieces();

    // Labels drawn (copies counted), separator labels drawn, and sheets begun.
    int labels() const { return labels_; }
    int separators() const { return separators_; }

    // The loop would never come to an end on this sheet: no label fits, or every
    // position is switched off.
    static bool printable(const SheetLayout& sheet, const PositionMask& mask);

private:
    // The print loop; without a report it only counts.
    void walk(print::TBaseReport* report, print::JobControl* control);
    void nextSortedZip();
    void drawSeparator(print::TBaseReport& report, double x, double y);

    layout::TGBasePanel& surface_;
    LabelRecords& records_;
    LabelJobSettings settings_;
    int labels_ = 0, separators_ = 0;
    // Presort: the lines still to come, the line in force, and a separator to draw.
    int nextLine_ = 0;
    QString line_;
    bool separatorPending_ = false;
};

}  // namespace qorvel::labels
