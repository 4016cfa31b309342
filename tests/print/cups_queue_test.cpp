// Against a real print server (private_cups_server.h): its queues listed, papers and
// sources read from a driver file, jobs on the paper and from the source chosen.
// Skipped, with the reason, where cupsd, cups-pdf or the PostScript filters are not
// installed.
#include "pdf_compare.h"
#include "print/printer_device.h"
#include "private_cups_server.h"
#include "print/report_printer.h"
#include "scripted_dialog_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace qorvel::print;

namespace {

const QString kPsPpd = QStringLiteral(QORVEL_PRINT_TEST_DATA "/qorvel-test.ppd");

class CupsQueueTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new PrivateCupsServer;
        if (!server_->start(kPsPpd, &why_)) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << why_.toStdString();
        PrinterDevice::setBackend({});
    }
    void TearDown() override { PrinterDevice::discardShared(); }

    PrinterDevice& device() { return PrinterDevice::shared(); }
    QByteArray lastPostScript() {
        QFile f(server_->output());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    static PrivateCupsServer* server_;
    static QString why_;
    ScriptedDialogService dialogs;
};

PrivateCupsServer* CupsQueueTest::server_ = nullptr;
QString CupsQueueTest::why_;

TEST_F(CupsQueueTest, ListsTheQueuesAndAcceptsAJob) {
    EXPECT_EQ(device().Printers(),
              QStringList({"QorvelPS on file:" + server_->output(), "QorvelTest on cups-pdf:/", "PDF file on file"}));
    device().SetPrinterIndex(-1);
    EXPECT_EQ(device().PrinterIndex(), 1) << "the server's default queue";
    EXPECT_TRUE(device().SelectPaper("Letter")) << device().Papers().join(", ").toStdString();
    EXPECT_EQ(device().paperName(), "US Letter");
    EXPECT_EQ(device().Papers().count("US Letter"), 1) << "ANSI A is the same paper";

    TReportPrinter printer{PrinterDevice::shared()};
    printer.Title = "Qorvel";
    printer.OnPrint = [](TBaseReport& r) {
        r.SetFont("Arial", 12);
        r.PrintLn("To a real queue");
    };
    EXPECT_TRUE(printer.Execute()) << dialogs.lastText().toStdString() << "\n" << server_->log().toStdString();
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs(&jobs, "QorvelTest", 0, CUPS_WHICHJOBS_ACTIVE);
    ASSERT_EQ(n, 1) << server_->log().toStdString();
    EXPECT_STREQ(jobs[0].title, "Qorvel");
    EXPECT_GT(jobs[0].size, 0);
    cupsFreeJobs(n, jobs);
}

TEST_F(CupsQueueTest, DriverFileGivesThePrintersPapersSourcesDefaultsAndLimits) {
    ASSERT_TRUE(device().SelectPrinter("QorvelPS"));
    EXPECT_EQ(device().paperName(), "A4") << "the queue's own default";
    EXPECT_EQ(device().bin(), "Tray 1");
    EXPECT_EQ(device().Papers(), QStringList({"US Government Letter", "US Letter", "A4", "Envelope #10"}));
    EXPECT_EQ(device().PaperCodes(), QList<int>({0, 1, 9, 20}));
    EXPECT_EQ(device().Bins(), QStringList({"Tray 1", "Manual Feed", "Envelope Feeder"}));
    EXPECT_EQ(device().minimumPaper(), QSizeF(2, 3));
    EXPECT_EQ(device().maximumPaper(), QSizeF(12, 18));
    EXPECT_FALSE(device().SetPaperSize(0, 13, 5));

    ASSERT_TRUE(device().SelectPaper("Letter"));
    EXPECT_EQ(device().sheetInches(), QSizeF(8.5, 11)) << "US Letter, not Government Letter";
    EXPECT_EQ(device().unprintable(), (std::array<double, 4>{0.25, 0.5, 0.25, 0.5})) << "its imageable area";
}

// A vertical and a horizontal line at 1 and 3 inches from the sheet's corner.
void rulerLines(TBaseReport& r) {
    r.SetPen(0, PenStyle::Solid, -2);
    for (double at : {1.0, 3.0}) {
        r.MoveTo(at, 0.75);
        r.LineTo(at, 5);
        r.MoveTo(0.75, at);
        r.LineTo(3.5, at);
    }
}

// The centres of the dark runs along a row or a column of a grey page.
QList<int> darkRuns(const QImage& page, bool alongRow, int at) {
    QList<int> centres;
    const int n = alongRow ? page.width() : page.height();
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool dark = i < n && qGray(alongRow ? page.pixel(i, at) : page.pixel(at, i)) < 128;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            centres << (start + i) / 2;
            start = -1;
        }
    }
    return centres;
}

TEST_F(CupsQueueTest, PrintsOnThePaperAndFromTheSourceChosen) {
    const struct {
        const char* what;
        std::function<bool(PrinterDevice&)> choose;
        const char* pageFeature;  // the driver's code for the paper, as the PostScript names it
        const char* slot;
        QSize pixels;  // the page at 100 dpi
    } cases[] = {
        {"Letter from the manual slot", [](PrinterDevice& d) { return d.SelectPaper("Letter") && d.SelectBin("Manual"); },
         R"(\*Page(Size|Region) Letter\b)", "Manual", QSize(850, 1100)},
        {"#10 envelope from the envelope feeder",
         [](PrinterDevice& d) { return d.SetPaperSize(20) && d.SelectBin("Envelope"); },
         R"(\*Page(Size|Region) Env10\b)", "Envelope", QSize(413, 950)},
        {"a custom 4 x 6 in card", [](PrinterDevice& d) { return d.SetPaperSize(0, 4, 6); },
         R"(\*CustomPageSize True)", "Tray1", QSize(400, 600)},
    };
    for (const auto& c : cases) {
        PrinterDevice::discardShared();
        ASSERT_TRUE(device().SelectPrinter("QorvelPS"));
        ASSERT_TRUE(c.choose(device())) << c.what;
        TReportPrinter printer{PrinterDevice::shared()};
        printer.Title = "Ruler";
        printer.OnPrint = rulerLines;
        ASSERT_TRUE(printer.Execute()) << c.what << ": " << dialogs.lastText().toStdString();
        QString why;
        ASSERT_TRUE(server_->waitForLastJob("QorvelPS", &why)) << c.what << ": " << why.toStdString();

        const QString ps = QString::fromLatin1(lastPostScript());
        EXPECT_TRUE(ps.contains(QRegularExpression(QStringLiteral("%%BeginFeature: ") + c.pageFeature)))
            << c.what << ": the paper is the driver's own choice";
        EXPECT_TRUE(ps.contains(QStringLiteral("%%BeginFeature: *InputSlot ") + c.slot)) << c.what;

        const QImage page = rasterisePostScript(server_->output(), 100, &why);
        if (page.isNull())
            GTEST_SKIP() << why.toStdString();
        EXPECT_NEAR(page.width(), c.pixels.width(), 1) << c.what << ": the sheet is the paper chosen";
        EXPECT_NEAR(page.height(), c.pixels.height(), 1) << c.what;
        // Neither scaled nor moved: 1 inch is 100 pixels from the corner, 3 inches 300.
        for (bool alongRow : {true, false}) {
            const QList<int> lines = darkRuns(page, alongRow, alongRow ? 400 : 200);
            ASSERT_EQ(lines.size(), 2) << c.what;
            EXPECT_NEAR(lines[0], 100, 1) << c.what;
            EXPECT_NEAR(lines[1], 300, 1) << c.what;
        }
    }
}

TEST_F(CupsQueueTest, PrintDemoSendsItsPageToAQueueOnThePaperAndSourceNamed) {
    QTemporaryDir dir;
    QProcess demo;
    demo.start(QStringLiteral(QORVEL_PRINT_DEMO), {"--printer", "QorvelPS", "--paper", "Letter", "--source", "Manual",
                                                    dir.path()});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    EXPECT_TRUE(demo.readAllStandardOutput().startsWith("sent to QorvelPS on US Letter from Manual Feed"));
    QString why;
    ASSERT_TRUE(server_->waitForLastJob("QorvelPS", &why)) << why.toStdString();
    const QByteArray ps = lastPostScript();
    EXPECT_TRUE(ps.contains("%%BeginFeature: *PageRegion Letter") || ps.contains("%%BeginFeature: *PageSize Letter"));
    EXPECT_TRUE(ps.contains("%%BeginFeature: *InputSlot Manual"));

    demo.start(QStringLiteral(QORVEL_PRINT_DEMO), {"--printer", "QorvelPS", "--paper", "Tabloid", dir.path()});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 1);
    EXPECT_TRUE(demo.readAllStandardError().contains(
        "print-demo: QorvelPS has no paper Tabloid (papers: US Government Letter, US Letter, A4, Envelope #10)\n"));
}

}  // namespace
