#pragma once

#include "print/print_job.h"

#include <QStringList>

namespace qorvel::reports {

// The ZIP code count report: the count lines in four columns a page, each line a row
// of three cells (code, count right-aligned, and an empty one), every other row of a
// column shaded; a title above the frame and the page number below it, the frame
// drawn over the rows.
class ZipReportJob : public print::PrintJob {
public:
    static constexpr double kColumnWidth = 1.875;  // inches; four columns fill a Letter page's frame
    static constexpr double kCellWidth = 0.625;
    static constexpr int kColumns = 4;

    // lines: as ZipTallies::lines gives them.
    explicit ZipReportJob(QStringList lines);

    QString title() const override { return QStringLiteral("Qorvel"); }
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

private:
    void cells(print::TBaseReport& r);
    void HeaderFooter(print::TBaseReport& r);
    void frame(print::TBaseReport& r);
    void startColumn(print::TBaseReport& r, int column);

    QStringList lines_;
};

}  // namespace qorvel::reports
