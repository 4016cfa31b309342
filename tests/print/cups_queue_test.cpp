// Against a real print server: a private cupsd with two queues. "QorvelTest"
// (cups-pdf, the default) is stopped, so its jobs wait in the spool; "QorvelPS" is
// a PostScript printer driven by the test's own driver file (data/qorvel-test.ppd)
// whose jobs run through the system's filters into a file. Skipped, with the
// reason, where cupsd, cups-pdf or the PostScript filters are not installed.
#include "pdf_compare.h"
#include "print/printer_device.h"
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

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kPsFilter = QStringLiteral("/usr/lib/cups/filter/pdftops");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kDisable = QStringLiteral("/usr/sbin/cupsdisable");
const QString kPsPpd = QStringLiteral(QORVEL_PRINT_TEST_DATA "/qorvel-test.ppd");

// A cupsd of the test's own, listening on a socket in a temporary folder.
class PrivateCupsServer {
public:
    bool start(QString* why) {
        for (const QString& needed : {kCupsd, kBackend, kPdfPpd, kPsFilter, kLpadmin, kDisable}) {
            if (!QFile::exists(needed)) {
                *why = needed + QStringLiteral(" is missing (install cups-daemon, cups-client, cups-filters and "
                                               "printer-driver-cups-pdf)");
                return false;
            }
        }
        const QDir d(dir_.path());
        for (const char* sub : {"spool", "state", "cache", "ppd", "out"})
            d.mkpath(QString::fromLatin1(sub));
        socket_ = d.filePath(QStringLiteral("cups.sock"));
        output_ = d.filePath(QStringLiteral("out/job.ps"));
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel warn\n"
                                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                          "  </Limit>\n</Policy>\n")
                                                .arg(socket_));
        // The filters run as another user: cupsd makes its own temporary folder
        // below the spool for them. A file: printer needs FileDevice; the printcap
        // stays in the test's folder.
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nStateDir %1/state\n"
                             "CacheDir %1/cache\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                             "PageLog %1/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "Printcap %1/printcap\nFileDevice Yes\n")
                  .arg(dir_.path()));
        server_.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("cupsd.conf")),
                               QStringLiteral("-s"), d.filePath(QStringLiteral("cups-files.conf"))});
        if (!server_.waitForStarted(5000)) {
            *why = QStringLiteral("cupsd did not start: ") + server_.errorString();
            return false;
        }
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket_)) {
            *why = QStringLiteral("cupsd did not open its socket: ") + log();
            return false;
        }
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        cupsSetServer(socket_.toLocal8Bit().constData());
        return admin({"-p", "QorvelTest", "-E", "-v", "cups-pdf:/", "-P", kPdfPpd}, why) &&
               admin({"-d", "QorvelTest"}, why) && run(kDisable, {QStringLiteral("QorvelTest")}, why) &&
               admin({"-p", "QorvelPS", "-E", "-v", QStringLiteral("file:") + output_, "-P", kPsPpd}, why);
    }
    ~PrivateCupsServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    QString log() const {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("error_log")));
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll().right(3000));
    }
    // Where QorvelPS writes the PostScript of its last job.
    QString output() const { return output_; }

    // Waits until the newest job of the queue has been printed; false (with the
    // reason) when it stopped or did not end in time.
    bool waitForLastJob(const char* queue, QString* why) const {
        for (int i = 0; i < 600; ++i) {
            cups_job_t* jobs = nullptr;
            const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
            int newest = -1;
            for (int j = 0; j < n; ++j) {
                if (newest < 0 || jobs[j].id > jobs[newest].id)
                    newest = j;
            }
            const ipp_jstate_t state = newest < 0 ? IPP_JSTATE_PENDING : jobs[newest].state;
            cupsFreeJobs(n, jobs);
            if (state == IPP_JSTATE_COMPLETED)
                return true;
            if (state >= IPP_JSTATE_STOPPED) {
                *why = QStringLiteral("the job stopped: ") + log();
                return false;
            }
            QThread::msleep(100);
        }
        *why = QStringLiteral("the job did not end within a minute: ") + log();
        return false;
    }

private:
    void write(const QString& name, const QString& text) {
        QFile f(QDir(dir_.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toLocal8Bit());
    }
    bool admin(const QStringList& args, QString* why) { return run(kLpadmin, args, why); }
    bool run(const QString& tool, const QStringList& args, QString* why) {
        QProcess p;
        p.start(tool, args);
        if (p.waitForFinished(20000) && p.exitCode() == 0)
            return true;
        *why = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    QTemporaryDir dir_;
    QString socket_, output_;
    QProcess server_;
};

class CupsQueueTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new PrivateCupsServer;
        if (!server_->start(&why_)) {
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
