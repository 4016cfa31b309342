#pragma once

#include "print/print_job.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// One of the four built-in reports: a table of tab-stop columns, sorted by a tag.
struct BuiltInReport {
    QString listEntry;       // as the reports window lists it
    QString orderTag;        // the sort order of its run
    bool skipsBelowZero;     // records whose sort key begins below "0" are left out
    QString keyName;         // what that key is, for the user
    std::array<double, 4> stops;  // column widths, inches
};
// In list order: 1. Name,Address,... 2. Name,Organization,... 3. Organization,Name,...
// 4. All major fields.
const std::array<BuiltInReport, 4>& builtInReports();

// A field of the record being printed, trailing blanks removed.
using FieldText = std::function<QString(const QString& field)>;

// The values one record prints, line by line, by tab stop (empty: nothing there). On
// report 4's first line the name spans the first two stops and the organization the
// last two; the values stand at the first stop of their span.
std::vector<std::array<QString, 4>> builtInRecordLines(int report, const FieldText& field);
// The widths a line's values are cut off at, inches.
std::array<double, 4> builtInValueWidths(int report, int line);

// Report 4 prints its records in 8 point, the size its page set-up chooses; the other
// three print them in 9 point.
double builtInRecordFontSize(int report);

struct BuiltInReportOptions {
    int report = 0;  // 0..3, in list order
    QString title = QStringLiteral("Report 1");
    bool printMemo = false, printCodes = false;
};

// Draws a built-in report: every record from the table's current one to its end, in
// its current order, with a page header on every page (title, page number, date,
// column titles and two rules) and, as asked, each record's codes and memo lines.
class BuiltInReportJob : public print::PrintJob {
public:
    BuiltInReportJob(Dataset& table, BuiltInReportOptions options);

    QString title() const override { return QStringLiteral("Qorvel"); }
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

private:
    void pageHeader(print::TBaseReport& r);
    void columnStops(print::TBaseReport& r);
    void fullWidthStop(print::TBaseReport& r, int shade);
    void valueInColumn(print::TBaseReport& r, const QString& text, double width);
    void codesAndMemo(print::TBaseReport& r);

    Dataset& table_;
    BuiltInReportOptions options_;
    const BuiltInReport& report_;
    double memoWidth_ = 0;
    double ascent_ = 0;  // of the record font
};

}  // namespace qorvel::reports
