// User-defined reports: a report built in the test and written by the layout filer,
// printed into a PDF whose word positions pdftotext reads back, and the band rules
// on a recording canvas.
#include "layout/data_elements.h"
#include "layout/layout_filer.h"
#include "layout/plain_label.h"
#include "print/printer_device.h"
#include "recording_canvas.h"
#include "report_fixture.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "reports/report_run.h"
#include "reports/user_defined_report.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

constexpr double kPx = 1 / 96.0;  // a layout pixel in inches

Person named(const QString& last, const QString& first, const QString& memo = {}) {
    Person p;
    p.fields = {{"LNAME", last}, {"FNAME", first}};
    if (!memo.isEmpty())
        p.fields.insert("MEMO", memo);
    return p;
}

class UserDefinedReports : public ::testing::Test {
protected:
    void SetUp() override { print::PrinterDevice::discardShared(); }

    void open(const std::vector<Person>& people) {
        table.reset();
        table = std::make_unique<OpenAddressTable>(
            makeAddressTable(home, people, QStringLiteral("add%1").arg(++tables, 4, 10, QLatin1Char('0'))));
        ASSERT_TRUE(table->ok);
    }

    // A header of a title and the page number, a detail of last and first name, a
    // footer text; settings as given. Written by the layout filer as the designer would.
    QString writeReport(const ReportSettings& settings) {
        TReportPanel header(rpkHeader), detail(rpkDetail), footer(rpkFooter);
        auto* title = qobject_cast<layout::TGPLabel*>(header.CreateElementOf(psLabel, QRect(10, 5, 200, 24)));
        title->SetCaption(QStringLiteral("Members"));
        header.CreateElementOf(psPageNumber, QRect(600, 5, 60, 24));
        for (const auto& [x, label] : {std::pair{0, "Last Name"}, std::pair{200, "First Name"}}) {
            auto* field = qobject_cast<layout::TGPDLabel*>(detail.CreateElementOf(psDataLabel, QRect(x, 2, 150, 20)));
            field->SetDataFieldName(label);
            field->SetDataFieldDescript(label);
        }
        auto* foot = qobject_cast<layout::TGPLabel*>(footer.CreateElementOf(psLabel, QRect(0, 2, 100, 20)));
        foot->SetCaption(QStringLiteral("Footnote"));
        const QString path = home.file("sysdata/BIN00001.R");
        EXPECT_TRUE(layout::TGLabelObjectFiler::WriteSections(
                        path, {&header, &detail, &footer},
                        [&settings](layout::ElementListWriter& w) { return settings.write(w); })
                        .ok());
        return path;
    }

    static ReportSettings allBands() {
        ReportSettings s = ReportSettings::newReport();
        s.useMemo = s.useFooter = true;
        s.headerHeight = 48;  // half an inch
        s.detailHeight = 24;  // a quarter
        s.footerHeight = 24;
        return s;
    }

    // Prints the report from the table's first record into a PDF.
    QString printPdf(ReportBands& bands, bool onePerPage = false) {
        UserDefinedReportJob job(table->table, bands, onePerPage);
        const QString pdf = dir.filePath("user.pdf");
        EXPECT_TRUE(printToPdf(job, pdf).ok());
        return pdf;
    }

    TempHome home;
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    int tables = 0;
    std::unique_ptr<OpenAddressTable> table;
};

TEST_F(UserDefinedReports, BandsPrintWhereTheyWereDesignedAndAMemoRunsOnToTheNextPage) {
    QStringList memo;
    for (int i = 1; i <= 70; ++i)
        memo << QStringLiteral("Memoline%1").arg(i);
    open({named("Avery", "Ann"), named("Baker", "Bo", memo.join("\r\n")), named("Cole", "Cy")});
    ReportBands bands;
    ASSERT_TRUE(bands.load(writeReport(allBands())).ok());
    QString why;
    const auto words = pdfWords(printPdf(bands), &why);
    ASSERT_FALSE(words.empty()) << why.toStdString();
    auto find = [&words](const QString& text, int page) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text && w.page == page)
                return &w;
        return nullptr;
    };
    auto expectAt = [&](const QString& text, int page, double x, double top) {
        const PdfWord* w = find(text, page);
        ASSERT_NE(w, nullptr) << text.toStdString() << " on page " << page;
        EXPECT_NEAR(w->xMin, x, 0.01) << text.toStdString();
        EXPECT_NEAR(w->yMin, top, 0.01) << text.toStdString();
    };
    // Print margins: the half-inch margin and an eighth; the header band above the records.
    const double left = 0.625, sectionTop = 1.0, sectionBottom = 11 - 0.5 - 0.25;
    for (int page : {1, 2}) {
        expectAt("Members", page, left + 10 * kPx, 0.5 + 5 * kPx);
        expectAt("Footnote", page, left, sectionBottom + 2 * kPx);
        EXPECT_NE(find(QString::number(page), page), nullptr) << "the page number";
    }
    expectAt("Avery", 1, left, sectionTop + 2 * kPx);
    expectAt("Ann", 1, left + 200 * kPx, sectionTop + 2 * kPx);
    expectAt("Baker", 1, left, sectionTop + 0.25 + 2 * kPx);
    // The memo band starts below Baker's detail band, one 10-point line at a time.
    const double line = 10 / 60.0, memoTop = sectionTop + 0.5;
    const PdfWord* first = find("Memoline1", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->xMin, left, 0.01);
    const PdfWord* second = find("Memoline2", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->yMin - first->yMin, line, 0.002);
    EXPECT_GT(first->yMin, memoTop);
    EXPECT_LT(first->yMin, memoTop + line);
    // As many lines as fit above the footer on page 1, the rest from the top of page 2.
    const int onFirst = int((sectionBottom - memoTop) / line);
    const PdfWord* last = find(QStringLiteral("Memoline%1").arg(onFirst), 1);
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->yMax, sectionBottom);
    EXPECT_EQ(find(QStringLiteral("Memoline%1").arg(onFirst + 1), 1), nullptr);
    const PdfWord* resumed = find(QStringLiteral("Memoline%1").arg(onFirst + 1), 2);
    ASSERT_NE(resumed, nullptr);
    EXPECT_NEAR(resumed->yMin, first->yMin - memoTop + sectionTop, 0.01);
    // Cole's detail band follows the memo on page 2.
    const PdfWord* memoEnd = find("Memoline70", 2);
    const PdfWord* cole = find("Cole", 2);
    ASSERT_NE(memoEnd, nullptr);
    ASSERT_NE(cole, nullptr);
    EXPECT_GT(cole->yMin, memoEnd->yMax);
    EXPECT_LT(cole->yMin - memoEnd->yMax, 0.25);
}

TEST_F(UserDefinedReports, RecordsFillThePageOrTakeOneEach) {
    std::vector<Person> people;
    for (int i = 0; i < 25; ++i)
        people.push_back(named(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')), "X"));
    open(people);
    ReportBands bands;
    ASSERT_TRUE(bands.load(writeReport(ReportSettings::newReport())).ok());
    bands.settings.useHeader = false;
    bands.settings.detailHeight = 96;  // an inch: ten a Letter page within half-inch margins
    auto recordsPerPage = [&](bool onePerPage) {
        table->table.first();
        RecordingCanvas canvas;
        UserDefinedReportJob job(table->table, bands, onePerPage);
        EXPECT_TRUE(runReportOn(canvas, job));
        std::vector<int> counts;
        for (const auto& page : canvas.pages) {
            int n = 0;
            for (const auto& op : page.ops)
                if (const auto* t = std::get_if<print::TextRectOp>(&op); t && t->text.startsWith('N'))
                    ++n;
            counts.push_back(n);
        }
        return counts;
    };
    EXPECT_EQ(recordsPerPage(false), (std::vector<int>{10, 10, 5}));
    EXPECT_EQ(recordsPerPage(true), std::vector<int>(25, 1)) << "and no empty page after the last";
}

TEST_F(UserDefinedReports, BandBoxesAreShadedAndFramedAsDecorated) {
    EXPECT_EQ(shadeColor(layout::kBlack, 100), qRgb(0, 0, 0));
    EXPECT_EQ(shadeColor(layout::kBlack, 20), qRgb(204, 204, 204));
    EXPECT_EQ(shadeColor(layout::ElementColor::rgb(255, 0, 0), 50), qRgb(255, 127, 127));
    EXPECT_EQ(shadeColor(layout::kBlack, 250), qRgb(0, 0, 0));

    open({named("Avery", "Ann")});
    ReportBands bands;
    bands.settings.useHeader = false;
    bands.settings.detailHeight = 96;
    BandDecoration& d = bands.settings.decoration(Band::Detail);
    d = {true, true, true, true, 1, 20, layout::kBlack};
    RecordingCanvas canvas;
    {
        UserDefinedReportJob job(table->table, bands, false);
        ASSERT_TRUE(runReportOn(canvas, job));
    }
    // The box spans the page within its half-inch margins, from the top of the records.
    const auto shapes = canvas.all<print::ShapeOp>();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].brush.color, qRgb(204, 204, 204));
    EXPECT_EQ(shapes[0].pen.style, print::PenStyle::Clear);
    EXPECT_DOUBLE_EQ(shapes[0].x1, 0.51);
    EXPECT_DOUBLE_EQ(shapes[0].y1, 0.51);
    EXPECT_DOUBLE_EQ(shapes[0].x2, 8.0);
    EXPECT_DOUBLE_EQ(shapes[0].y2, 1.5);
    auto borders = [&canvas] {
        std::vector<print::LineOp> out;
        for (const auto& l : canvas.all<print::LineOp>())
            if (l.pen.width.inHundredths())
                out.push_back(l);
        return out;
    };
    std::vector<print::LineOp> lines = borders();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].pen.width.code(), -1);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0.5) << "a thin border lies on the box edge";
    EXPECT_DOUBLE_EQ(lines[3].x1, 0.5);

    d.lineWidth = 3;
    canvas.pages.clear();
    table->table.first();
    {
        UserDefinedReportJob job(table->table, bands, false);
        ASSERT_TRUE(runReportOn(canvas, job));
    }
    lines = borders();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].pen.width.code(), -3);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0.5 + 3 / 1200.0) << "a thick one three printer pixels inside";
    EXPECT_DOUBLE_EQ(lines[1].x1, 8.0 - 3 / 1200.0);
    EXPECT_DOUBLE_EQ(lines[2].y1, 1.5 - 3 / 1200.0);
    EXPECT_DOUBLE_EQ(lines[3].x1, 0.5 + 3 / 1200.0);
}

TEST(BandsFit, BandsTallerThanThePageAreRefusedBeforePrinting) {
    struct Case {
        const char* what;
        std::function<void(ReportSettings&)> change;
        const char* says;  // empty: it fits
    };
    const Case cases[] = {
        {"a new report", [](ReportSettings&) {}, ""},
        {"a detail band of ten inches", [](ReportSettings& s) { s.detailHeight = 960; }, "The detail band"},
        {"header and footer filling the page", [](ReportSettings& s) {
             s.useFooter = true;
             s.headerHeight = s.footerHeight = 480;
         },
         "fill the whole page"},
        {"a memo font of 800 points", [](ReportSettings& s) {
             s.useMemo = true;
             s.memoFontSize = 800;
         },
         "A line of the memo band"},
        {"an unused detail band of ten inches", [](ReportSettings& s) {
             s.detailHeight = 960;
             s.useDetail = false;
         },
         ""},
    };
    for (const Case& c : cases) {
        ReportSettings s = ReportSettings::newReport();
        c.change(s);
        const Status st = checkBandsFit(s, 11);
        if (*c.says == 0)
            EXPECT_TRUE(st.ok()) << c.what << ": " << st.message().toStdString();
        else
            EXPECT_TRUE(st.message().contains(QLatin1String(c.says))) << c.what << ": " << st.message().toStdString();
    }
}

TEST_F(UserDefinedReports, AMemoOfSixtyThousandCharactersPrintsAcrossPages) {
    QString memo;
    for (int i = 0; memo.size() < 60000; ++i)
        memo += QStringLiteral("word%1 ").arg(i, 5, 10, QLatin1Char('0'));
    const QString lastWord = memo.trimmed().section(' ', -1);
    // And one word longer than a line, broken between characters.
    memo += QString(3000, QLatin1Char('x'));
    open({named("Long", "Memo", memo)});
    ReportBands bands;
    bands.settings.useMemo = true;
    RecordingCanvas canvas;
    QElapsedTimer clock;
    clock.start();
    UserDefinedReportJob job(table->table, bands, false);
    ASSERT_TRUE(runReportOn(canvas, job));
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_GT(canvas.pages.size(), 10u);
    QString printed;
    for (const auto& op : canvas.all<print::TextOp>())
        printed += op.text;
    EXPECT_TRUE(printed.contains(lastWord));
    EXPECT_EQ(printed.count(QLatin1Char('x')), 3000);
}

}  // namespace
