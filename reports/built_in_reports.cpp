#include "reports/built_in_reports.h"

#include "data/dataset.h"
#include "data/stored_date.h"
#include "print/base_report.h"
#include "reports/memo_lines.h"
#include "reports/report_canvas_setup.h"

#include <algorithm>

namespace qorvel::reports {

using print::TBaseReport;

namespace {

constexpr double kLeftMargin = 1.0;
constexpr int kStopMargin = 2;  // hundredths of an inch between a column's edge and its text

const QString kRecordFont = QStringLiteral("Arial");

QString trimLeft(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// "Last, First M.", leaving out what is empty: a missing piece leaves no stray comma.
QString nameOf(const FieldText& field, bool withPrefix) {
    QStringList given;
    if (withPrefix)
        given << trimLeft(field(QStringLiteral("PREFIX")));
    given << trimLeft(field(QStringLiteral("FNAME")));
    const QString middle = trimLeft(field(QStringLiteral("MIDDLE")));
    if (!middle.isEmpty())
        given << middle + QLatin1Char('.');
    given.removeAll(QString());
    const QString last = trimLeft(field(QStringLiteral("LNAME")));
    if (last.isEmpty())
        return given.join(QLatin1Char(' '));
    if (given.isEmpty())
        return last;
    return last + QStringLiteral(", ") + given.join(QLatin1Char(' '));
}

// The column titles of each report's header, line by line, by stop.
std::vector<std::array<QString, 4>> columnTitles(int report) {
    switch (report) {
    case 0: return {{"Name", "Address", "City/St/Zip", "Phone"}};
    case 1: return {{"Name", "Organization", "Phone", "Fax"}};
    case 2: return {{"Organization", "Name", "Phone", "Fax"}};
    default:
        return {{"Name", "", "Title and Organization", ""},
                {"", "Street", "City/State/Zip", "Country"},
                {"", "Phone,Fax", "Email", "Date"}};
    }
}

}  // namespace

const std::array<BuiltInReport, 4>& builtInReports() {
    static const std::array<BuiltInReport, 4> reports = {{
        {QStringLiteral("1. Name,Address,City,State,Zip,Phone"), QStringLiteral("LNAME"), true,
         QStringLiteral("last name"), {1.75, 2.15, 2.0, 1.5}},
        {QStringLiteral("2. Name,Organization,Phone,Fax"), QStringLiteral("LNAME"), true, QStringLiteral("last name"),
         {2.0, 2.5, 1.5, 1.35}},
        {QStringLiteral("3. Organization,Name,Phone,Fax "), QStringLiteral("ORG"), true, QStringLiteral("organization"),
         {2.5, 2.0, 1.5, 1.35}},
        {QStringLiteral("4. All major fields (takes several lines)"), QStringLiteral("LNAME"), false,
         QStringLiteral("last name"), {0.5, 2.25, 3.0, 1.5}},
    }};
    return reports;
}

std::vector<std::array<QString, 4>> builtInRecordLines(int report, const FieldText& field) {
    auto f = [&field](const char* name) { return field(QLatin1String(name)); };
    switch (report) {
    case 0: {
        QString place;
        if (!f("CITY").isEmpty())
            place += f("CITY") + QStringLiteral(", ");
        if (!f("STATE").isEmpty())
            place += f("STATE") + QStringLiteral("  ");
        if (!f("ZIP").isEmpty())
            place += f("ZIP") + QStringLiteral(" ");
        return {{nameOf(field, false), f("STREET"), place, f("PHONE")}};
    }
    case 1: return {{nameOf(field, false), f("ORG"), f("PHONE"), f("FAX")}};
    case 2: return {{f("ORG"), nameOf(field, false), f("PHONE"), f("FAX")}};
    default: break;
    }
    // Report 4: a name only with a last name; a title only beside an organization.
    const QString name = f("LNAME").trimmed().isEmpty() ? QString() : nameOf(field, true);
    QString org = f("ORG");
    if (!org.isEmpty() && !f("TITLE").isEmpty())
        org = f("TITLE") + QStringLiteral(", ") + org;
    QStringList place;
    for (const char* part : {"CITY", "STATE", "ZIP"})
        if (!f(part).isEmpty())
            place << f(part);
    QString phones;
    if (!f("PHONE").isEmpty())
        phones += QStringLiteral("Ph: ") + f("PHONE") + QStringLiteral("  ");
    if (!f("FAX").isEmpty())
        phones += QStringLiteral("Fax: ") + f("FAX") + QStringLiteral("  ");
    const QString stored = f("DATE");
    const QString shown = StoredDateToDisplay(stored);
    return {{name, QString(), org, QString()},
            {QString(), f("STREET"), place.join(QStringLiteral(", ")), f("COUNTRY")},
            {QString(), phones, f("EMAIL"), shown.isEmpty() ? stored : shown}};
}

std::array<double, 4> builtInValueWidths(int report, int line) {
    if (report == 3 && line == 0)
        return {2.75, 0, 4.5, 0};
    return builtInReports()[size_t(std::clamp(report, 0, 3))].stops;
}

double builtInRecordFontSize(int report) { return report == 3 ? 8 : 9; }

BuiltInReportJob::BuiltInReportJob(Dataset& table, BuiltInReportOptions options)
    : table_(table), options_(std::move(options)), report_(builtInReports()[size_t(std::clamp(options_.report, 0, 3))]) {}

void BuiltInReportJob::beforePrint(TBaseReport& r) { setUpReportCanvas(r, title()); }

void BuiltInReportJob::columnStops(TBaseReport& r) {
    r.ClearTabs();
    for (size_t i = 0; i < report_.stops.size(); ++i)
        r.SetTab(i == 0 ? r.MarginLeft : -1, TBaseReport::Left, report_.stops[i], kStopMargin, 0, 0);
}

void BuiltInReportJob::fullWidthStop(TBaseReport& r, int shade) {
    r.SaveTabs();
    r.ClearTabs();
    r.SetTab(r.MarginLeft, TBaseReport::Left, r.SectionRight() - r.SectionLeft(), kStopMargin, 0, shade);
}

void BuiltInReportJob::print(TBaseReport& r, print::JobControl& control) {
    r.MarginLeft = kLeftMargin;
    r.SetFont(kRecordFont, builtInRecordFontSize(options_.report));
    // Memo lines are as wide as the records' section less a quarter inch.
    memoWidth_ = r.PageWidth() - 2 * kLeftMargin - 0.25;
    pageHeader(r);

    const int linesNeeded = options_.report == 3 ? 3 : 1;
    auto field = [this](const QString& name) { return table_.text(name); };
    while (!table_.eof() && control.carryOn()) {
        if (r.LinesLeft() < linesNeeded) {
            r.NewPage();
            pageHeader(r);
        }
        r.SetFontBold(false);
        const auto lines = builtInRecordLines(options_.report, field);
        for (size_t line = 0; line < lines.size(); ++line) {
            const auto widths = builtInValueWidths(options_.report, int(line));
            for (size_t stop = 0; stop < 4; ++stop) {
                r.Tab();
                if (!lines[line][stop].isEmpty())
                    valueInColumn(r, lines[line][stop], widths[stop]);
            }
            r.NewLine();
        }
        codesAndMemo(r);
        if (options_.report == 3 && r.LinesLeft() >= 4) {
            r.SetPen(qRgb(0xC0, 0xC0, 0xC0), print::PenStyle::Solid, 1);
            r.MoveTo(r.MarginLeft, r.CursorY());
            r.LineTo(r.PageWidth() - r.MarginLeft + r.MarginRight, r.CursorY());
            r.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, 1);
            r.NewLine();
        }
        table_.next();
    }
}

void BuiltInReportJob::pageHeader(TBaseReport& r) {
    r.ResetSection();
    r.SetFont(QStringLiteral("Times New Roman"), 14);
    r.SetFontBold(true);
    r.Home();
    r.Print(options_.title);
    r.PrintRight(QStringLiteral("Page ") + QString::number(r.CurrentPage()), r.SectionRight());
    r.NewLine();
    r.PrintRight(r.jobStarted().date().toString(ShortDatePattern()), r.SectionRight());

    r.SetFont(kRecordFont, 9);
    r.SetFontBold(true);
    // Report 4's three title lines start higher, to end above the rule as the others do.
    r.SetCursor(kLeftMargin, r.MarginTop + (options_.report == 3 ? 0.5 : 0.8));
    r.NewLine();
    // A new page starts without tab stops.
    columnStops(r);
    const auto titles = columnTitles(options_.report);
    for (size_t line = 0; line < titles.size(); ++line) {
        if (line > 0)
            r.NewLine();
        for (const QString& title : titles[line]) {
            r.Tab();
            if (!title.isEmpty())
                r.Print(title);
        }
    }

    r.SetFont(kRecordFont, builtInRecordFontSize(options_.report));
    ascent_ = r.FontAscent();
    r.SetSectionTop(r.MarginTop + 1.0);
    r.SetSectionBottom(r.PageHeight() - r.MarginBottom - 0.5);
    r.SetSectionLeft(r.MarginLeft);
    r.SetSectionRight(r.PageWidth() - r.MarginLeft + r.MarginRight);
    r.MoveTo(r.SectionLeft(), r.SectionTop());
    r.LineTo(r.SectionRight(), r.SectionTop());
    r.MoveTo(r.SectionLeft(), r.SectionBottom());
    r.LineTo(r.SectionRight(), r.SectionBottom());
    r.Home();
}

void BuiltInReportJob::valueInColumn(TBaseReport& r, const QString& text, double width) {
    // After Tab the cursor stands at the column's text start, on the baseline.
    const double x = r.CursorX(), y = r.CursorY(), line = r.LineHeight();
    r.TextRect(r.CreateRect(x, y - line, x + width - 0.2, y + line), x, y - ascent_, text);
}

void BuiltInReportJob::codesAndMemo(TBaseReport& r) {
    const QString codes = table_.text(QStringLiteral("CODES"));
    if (options_.printCodes && !codes.isEmpty()) {
        if (r.LinesLeft() == 0) {
            r.NewPage();
            pageHeader(r);
        }
        fullWidthStop(r, 5);
        r.Tab();
        r.PrintLn(QStringLiteral("Codes: ") + codes);
        r.RestoreTabs();
    }
    if (!options_.printMemo)
        return;
    const QStringList lines = memoLines(table_.memo(QStringLiteral("MEMO")), memoWidth_, r);
    if (lines.isEmpty())
        return;
    fullWidthStop(r, 10);
    for (const QString& line : lines) {
        // Checked before every line, the first included, so no line falls below the rule.
        if (r.LinesLeft() == 0) {
            r.RestoreTabs();
            r.NewPage();
            pageHeader(r);
            fullWidthStop(r, 10);
        }
        r.Tab();
        r.PrintLn(line);
    }
    r.RestoreTabs();
}

}  // namespace qorvel::reports
