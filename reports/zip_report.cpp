#include "reports/zip_report.h"

#include "print/base_report.h"

namespace qorvel::reports {

using print::TBaseReport;

ZipReportJob::ZipReportJob(QStringList lines) : lines_(std::move(lines)) {}

void ZipReportJob::beforePrint(TBaseReport& r) {
    r.UnitsFactor = 1.0;
    r.LineHeightMethod_ = TBaseReport::LineHeightMethod::Font;
    r.MarginLeft = r.MarginRight = 0.5;
    r.MarginTop = r.MarginBottom = 1.0;
    r.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    r.StatusText.clear();
}

// Three cells a row, 0.05 inch inside their edges: the code, its count right-aligned,
// and one left empty (for notes on paper).
void ZipReportJob::cells(TBaseReport& r) {
    r.ClearTabs();
    r.SetTab(0, TBaseReport::Left, kCellWidth, 5, 0, 0);
    r.SetTab(kCellWidth, TBaseReport::Right, kCellWidth, 5, 0, 0);
    r.SetTab(2 * kCellWidth, TBaseReport::Left, kCellWidth, 5, 0, 0);
}

void ZipReportJob::HeaderFooter(TBaseReport& r) {
    r.SetSectionTop(r.MarginTop);
    r.SetSectionBottom(r.PageHeight() - r.MarginBottom);
    r.SetSectionLeft(r.MarginLeft);
    r.SetSectionRight(r.PageWidth() - r.MarginLeft);
    r.SetOriginX(0);
    r.SetFontBold(true);
    r.Home();
    r.SetCursor(r.MarginLeft, r.SectionTop() - 0.25);
    r.NewLine();
    r.Print(QStringLiteral("Zip Code Count Report"));
    r.SetFontBold(false);
    r.SetCursor(r.MarginLeft, r.SectionBottom());
    r.NewLine();
    r.Print(QStringLiteral("Page %1").arg(r.CurrentPage()));
}

// Drawn once the page's rows are on it: the shading of a row would otherwise cover the
// frame where the two meet.
void ZipReportJob::frame(TBaseReport& r) {
    r.SetOriginX(0);
    const double left = r.SectionLeft(), right = r.SectionRight(), top = r.SectionTop(), bottom = r.SectionBottom();
    r.MoveTo(left, top);
    r.LineTo(right, top);
    r.LineTo(right, bottom);
    r.LineTo(left, bottom);
    r.LineTo(left, top);
    for (int k = 1; k < kColumns; ++k) {
        r.MoveTo(left + k * kColumnWidth, top);
        r.LineTo(left + k * kColumnWidth, bottom);
    }
}

void ZipReportJob::startColumn(TBaseReport& r, int column) {
    r.SetOriginX(r.MarginLeft + column * kColumnWidth);
    r.Home();
}

void ZipReportJob::print(TBaseReport& r, print::JobControl& control) {
    r.SetFont(QStringLiteral("Arial"), 10);
    cells(r);
    HeaderFooter(r);
    int column = 0, line = 0;
    startColumn(r, column);
    for (const QString& text : lines_) {
        if (r.LinesLeft() == 0) {
            line = 0;
            if (++column == kColumns) {
                frame(r);
                r.NewPage();
                column = 0;
                // A new page starts without tab stops.
                cells(r);
                HeaderFooter(r);
            }
            startColumn(r, column);
        }
        // Rows 1, 3, 5 ... of a column are shaded, so each column starts shaded.
        const int shade = ++line % 2 == 1 ? 5 : TBaseReport::kDefault;
        const int d = TBaseReport::kDefault;
        r.Tab(d, d, d, d, shade);
        r.Print(text.left(5));
        r.Tab(d, d, d, d, shade);
        // The count starts after the code's ten characters; all of it prints, also past
        // 999,999, where a fixed width would cut "1,000,000" to "1,000,0".
        r.Print(text.mid(10).trimmed());
        r.Tab(d, d, d, d, shade);
        r.NewLine();
        if (!control.carryOn()) {
            // A stopped preview keeps its last page, framed; an aborted print draws no more.
            if (!r.Aborted())
                frame(r);
            return;
        }
    }
    frame(r);
}

}  // namespace qorvel::reports
