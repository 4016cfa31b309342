#include "reports/report_canvas_setup.h"

#include "print/base_report.h"

namespace qorvel::reports {

void setUpReportCanvas(print::TBaseReport& r, const QString& title) {
    r.Title = title;
    r.UnitsFactor = 1.0;
    r.MarginLeft = r.MarginRight = r.MarginTop = r.MarginBottom = 0.5;
    r.LineHeightMethod_ = print::TBaseReport::LineHeightMethod::Font;
    r.ResetPrinterMetrics();
    r.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    r.StatusText.clear();
}

}  // namespace qorvel::reports
