#pragma once

#include "data/status.h"
#include "layout/dataset_record_source.h"
#include "print/print_job.h"
#include "reports/report_settings.h"

#include <QRgb>

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

class ReportBands;

// A band's shade: its colour mixed with white, percent limited to 100.
QRgb shadeColor(layout::ElementColor color, int percent);

// Why a report cannot print on a page of this height (inches): a header and footer
// that leave no room, or a detail band or memo line taller than the room they
// leave; ok when it fits.
Status checkBandsFit(const ReportSettings& settings, double pageHeight);

// Sets the canvas's paper and orientation from the report's page size: Letter or A4,
// or a paper of the report's own size, or Letter when the printer takes no such size.
void setPaperFromReport(print::TBaseReport& report, const ReportSettings& settings);

// Draws a user-defined report: every record from the table's current one to its end
// in its current order, as the detail band and the memo band; the header and footer
// bands on every page; each band in its box with its borders and shading.
class UserDefinedReportJob : public print::PrintJob {
public:
    // The bands' detail surface reads the table while printing.
    UserDefinedReportJob(Dataset& table, ReportBands& bands, bool oneRecordPerPage);
    ~UserDefinedReportJob() override;

    QString title() const override { return QStringLiteral("Qorvel"); }
    // Sets the paper from the report's page size, and refuses (throws) bands that
    // cannot fit it.
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

private:
    void headerAndFooter(print::TBaseReport& r);
    void bandBox(print::TBaseReport& r, Band band, double top, double bottom);
    void memoBand(print::TBaseReport& r);
    void memoFont(print::TBaseReport& r);

    Dataset& table_;
    ReportBands& bands_;
    layout::DatasetRecordSource records_;
    bool oneRecordPerPage_;
    bool started_ = false;
    // Inches.
    double headerHeight_ = 0, detailHeight_ = 0, footerHeight_ = 0;
    double leftMargin_ = 0, rightMargin_ = 0, topMargin_ = 0, bottomMargin_ = 0;
    double memoWidth_ = 0;
    double position_ = 0;  // top of the next band
};

}  // namespace qorvel::reports
