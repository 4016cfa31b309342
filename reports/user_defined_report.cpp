#include "reports/user_defined_report.h"

#include "data/dataset.h"
#include "print/base_report.h"
#include "print/units.h"
#include "reports/memo_lines.h"
#include "reports/report_canvas_setup.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"

#include <algorithm>
#include <stdexcept>

namespace qorvel::reports {

using print::TBaseReport;

namespace {

// How far a band's box reaches beyond the section on either side, inches.
constexpr double kBoxOverhang = 0.125;

QString inches(double v) { return QString::number(v, 'f', 2); }

}  // namespace

QRgb shadeColor(layout::ElementColor color, int percent) {
    const int p = std::clamp(percent, 0, 100);
    const QRgb c = color.toRgb();
    auto mix = [p](int v) { return v + (100 - p) * (255 - v) / 100; };
    return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
}

Status checkBandsFit(const ReportSettings& s, double pageHeight) {
    const double room = pageHeight - pixelsToInches(s.topMargin + (s.useHeader ? s.headerHeight : 0) + s.bottomMargin +
                                                    (s.useFooter ? s.footerHeight : 0));
    const QString page = QStringLiteral("A page of this report leaves %1 inches between the header and footer bands")
                             .arg(inches(std::max(room, 0.0)));
    const QString remedy = QStringLiteral("Make the bands or margins smaller in the report designer.");
    if ((s.useDetail || s.useMemo) && room <= 0)
        return Status::Error(QStringLiteral("The header and footer bands of this report fill the whole page, so no "
                                            "record can be printed. %1")
                                 .arg(remedy));
    if (s.useDetail && pixelsToInches(s.detailHeight) > room)
        return Status::Error(QStringLiteral("The detail band of this report (%1 inches high) is taller than a page "
                                            "can hold. %2. %3")
                                 .arg(inches(pixelsToInches(s.detailHeight)), page, remedy));
    const double memoLine = s.memoFontSize / 60.0;
    if (s.useMemo && memoLine > room)
        return Status::Error(QStringLiteral("A line of the memo band (%1 points) is taller than a page can hold. %2. "
                                            "Choose a smaller memo font in the report designer.")
                                 .arg(s.memoFontSize)
                                 .arg(page));
    return Status::Ok();
}

void setPaperFromReport(TBaseReport& r, const ReportSettings& s) {
    const ReportPaper paper = reportPaper(s);
    bool set = paper.kind == ReportPaper::Kind::Custom
                   ? r.SetPaperSize(0, std::min(paper.width, paper.height), std::max(paper.width, paper.height))
                   : r.SetPaperSize(paper.code());
    if (!set && paper.kind == ReportPaper::Kind::Custom)
        r.SetPaperSize(1);
    r.SetOrientation(paper.landscape ? TBaseReport::Orientation::Landscape : TBaseReport::Orientation::Portrait);
}

UserDefinedReportJob::UserDefinedReportJob(Dataset& table, ReportBands& bands, bool oneRecordPerPage)
    : table_(table), bands_(bands), records_(table), oneRecordPerPage_(oneRecordPerPage) {
    const ReportSettings& s = bands_.settings;
    // An unused band takes no room, whatever height it was left with.
    headerHeight_ = s.useHeader ? pixelsToInches(s.headerHeight) : 0;
    detailHeight_ = pixelsToInches(s.detailHeight);
    footerHeight_ = s.useFooter ? pixelsToInches(s.footerHeight) : 0;
    leftMargin_ = pixelsToInches(s.leftMargin) + kBoxOverhang;
    rightMargin_ = pixelsToInches(s.rightMargin) + kBoxOverhang;
    topMargin_ = pixelsToInches(s.topMargin);
    bottomMargin_ = pixelsToInches(s.bottomMargin);
    // Memo lines are broken to fit between the print margins.
    memoWidth_ = pixelsToInches(s.pageWidth - s.leftMargin - s.rightMargin) - 2 * kBoxOverhang;
    bands_.detail().Records = &records_;
    bands_.detail().SetPrinting(true);
}

UserDefinedReportJob::~UserDefinedReportJob() { bands_.detail().Records = nullptr; }

void UserDefinedReportJob::beforePrint(TBaseReport& r) {
    setPaperFromReport(r, bands_.settings);
    setUpReportCanvas(r, title());
    if (Status fits = checkBandsFit(bands_.settings, r.PageHeight()); !fits)
        throw std::runtime_error(fits.message().toStdString());
    r.OnNewPage = [this](TBaseReport& report) { headerAndFooter(report); };
}

void UserDefinedReportJob::print(TBaseReport& r, print::JobControl& control) {
    const ReportSettings& s = bands_.settings;
    started_ = true;
    r.MarginLeft = leftMargin_;
    r.MarginRight = rightMargin_;
    r.MarginTop = topMargin_ + headerHeight_;
    r.MarginBottom = bottomMargin_ + footerHeight_;
    r.ResetSection();
    headerAndFooter(r);
    while (!table_.eof() && control.carryOn()) {
        if (s.useDetail) {
            if (r.SectionBottom() - position_ < detailHeight_)
                r.NewPage();
            bandBox(r, Band::Detail, position_, position_ + detailHeight_);
            bands_.detail().DataChanged();
            bands_.detail().PrintElements(r, leftMargin_, position_);
            position_ += detailHeight_;
        }
        if (s.useMemo)
            memoBand(r);
        table_.next();
        if (oneRecordPerPage_ && !table_.eof())
            r.NewPage();
    }
}

void UserDefinedReportJob::headerAndFooter(TBaseReport& r) {
    if (!started_)
        return;
    const ReportSettings& s = bands_.settings;
    if (s.useHeader) {
        const double top = r.SectionTop() - headerHeight_;
        bandBox(r, Band::Header, top, r.SectionTop());
        bands_.header().PrintElements(r, leftMargin_, top);
    }
    if (s.useFooter) {
        bandBox(r, Band::Footer, r.SectionBottom(), r.SectionBottom() + footerHeight_);
        bands_.footer().PrintElements(r, leftMargin_, r.SectionBottom());
    }
    position_ = r.SectionTop();
}

void UserDefinedReportJob::bandBox(TBaseReport& r, Band band, double top, double bottom) {
    const BandDecoration& d = bands_.settings.decoration(band);
    double left = r.SectionLeft() - kBoxOverhang, right = r.SectionRight() + kBoxOverhang;
    if (d.shadePercent > 0) {
        r.SetPen(qRgb(0, 0, 0), print::PenStyle::Clear, 1);
        r.SetBrush(shadeColor(d.shadeColor, d.shadePercent), print::BrushStyle::Solid);
        r.Rectangle(left + 0.01, top + 0.01, right, bottom);
        r.SetBrush(qRgb(255, 255, 255), print::BrushStyle::Clear);
    }
    if (!d.left && !d.top && !d.right && !d.bottom)
        return;
    r.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, -d.lineWidth);
    if (d.lineWidth >= 2) {
        // A thick border lies inside the box rather than across its edge.
        const double inset = d.lineWidth / units::kPrintDpi;
        left += inset;
        top += inset;
        right -= inset;
        bottom -= inset;
    }
    auto line = [&r](double x1, double y1, double x2, double y2) {
        r.MoveTo(x1, y1);
        r.LineTo(x2, y2);
    };
    if (d.top)
        line(left, top, right, top);
    if (d.right)
        line(right, top, right, bottom);
    if (d.bottom)
        line(left, bottom, right, bottom);
    if (d.left)
        line(left, top, left, bottom);
    r.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, 1);
}

void UserDefinedReportJob::memoFont(TBaseReport& r) {
    const ReportSettings& s = bands_.settings;
    r.SetFont(s.memoFontName, s.memoFontSize);
    r.SetFontBold(s.memoBold);
    r.SetFontItalic(s.memoItalic);
}

void UserDefinedReportJob::memoBand(TBaseReport& r) {
    memoFont(r);
    const QStringList lines = memoLines(table_.memo(QStringLiteral("MEMO")), memoWidth_, r);
    const int alignment = bands_.settings.memoAlignment;
    qsizetype next = 0;
    while (next < lines.size()) {
        const double lineHeight = r.LineHeight();
        auto linesThatFit = [&] { return int(std::max(0.0, (r.SectionBottom() - position_) / lineHeight)); };
        int k = linesThatFit();
        if (k == 0) {
            r.NewPage();
            memoFont(r);
            k = linesThatFit();
            // The bands were checked to fit before printing; this keeps a page from
            // being started over and over should they not.
            if (k == 0)
                throw std::runtime_error("A line of the memo band does not fit on a page.");
        }
        k = int(std::min<qsizetype>(k, lines.size() - next));
        bandBox(r, Band::Memo, position_, position_ + k * lineHeight + r.FontDescent());
        r.SetCursor(r.SectionLeft(), position_);
        r.NewLine();
        for (int i = 0; i < k; ++i, ++next) {
            const QString& line = lines[next];
            if (alignment == 1) {
                r.PrintRight(line, r.SectionRight());
                r.NewLine();
            } else if (alignment == 2) {
                r.PrintCenter(line, (r.SectionLeft() + r.SectionRight()) / 2);
                r.NewLine();
            } else {
                r.PrintLn(line);
            }
            position_ += lineHeight;
        }
        position_ += r.FontDescent();
        if (next < lines.size()) {
            r.NewPage();
            memoFont(r);
        }
    }
}

}  // namespace qorvel::reports
