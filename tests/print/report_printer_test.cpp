// Printing: the PDF printer writes a finished file or none, asks for its name
// unless the caller set one, and a queue gets the PDF with its settings, drawn from
// the sheet's corner with the unprintable strips cut off.
#include "fake_printers.h"
#include "pdf_compare.h"
#include "print/report_printer.h"
#include "scripted_dialog_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel::print;
using qorvel::Status;

namespace {

void twoPages(TBaseReport& r) {
    r.SetFont("Arial", 12);
    r.PrintLn("first page");
    r.NewPage();
    r.PrintLn("second page");
}

int pdfPageCount(const QByteArray& pdf) { return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page ")); }

class ReportPrinterTest : public testing::Test {
protected:
    void SetUp() override {
        none.install();
        PrinterDevice::shared().SelectPrinter("PDF file");
    }
    RealPrintersAfterTest restore;
    FakePrinters none;
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    TReportPrinter printer{PrinterDevice::shared()};
};

TEST_F(ReportPrinterTest, WritesThePdfToTheCallersPath) {
    printer.OutputFile = dir.filePath("batch.pdf");
    printer.OnPrint = twoPages;
    ASSERT_TRUE(printer.Execute());
    EXPECT_EQ(printer.writtenFile(), printer.OutputFile);
    QFile f(printer.OutputFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ReportPrinterTest, AsksForTheFileNameAndCancellingCancelsTheJob) {
    printer.Title = "Labels";
    printer.OnPrint = twoPages;
    dialogs.files.push_back(dir.filePath("asked.pdf"));
    ASSERT_TRUE(printer.Execute());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].proposedName, "Labels.pdf");
    EXPECT_TRUE(QFile::exists(dir.filePath("asked.pdf")));

    bool drew = false;
    printer.OnPrint = [&](TBaseReport&) { drew = true; };
    dialogs.files.push_back(std::nullopt);
    EXPECT_FALSE(printer.Execute());
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(drew);
}

TEST_F(ReportPrinterTest, UnwritablePathIsNamedAndLeavesNoFile) {
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    printer.OutputFile = dir.filePath("not-a-folder/out.pdf");
    printer.OnPrint = twoPages;
    const Status printed = printer.Execute();
    EXPECT_FALSE(printed);
    EXPECT_TRUE(printed.message().contains(printer.OutputFile)) << printed.message().toStdString();
    EXPECT_TRUE(dialogs.shown.empty()) << "the canvas tells, the caller shows";
    EXPECT_FALSE(QFile::exists(printer.OutputFile));
}

TEST_F(ReportPrinterTest, AbortedJobKeepsTheOldFileUntouched) {
    const QString path = dir.filePath("keep.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the earlier print");
    old.close();
    printer.OutputFile = path;
    printer.OnPrint = [](TBaseReport& r) {
        twoPages(r);
        r.Abort();
    };
    EXPECT_FALSE(printer.Execute());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the earlier print");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.pdf"})) << "no temporary file left";
}

TEST(ReportPrinterQueue, SendsThePdfWithItsSettingsAndClipsTheUnprintableStrips) {
    RealPrintersAfterTest restore;
    ScriptedDialogService dialogs;
    FakePrinters fake = FakePrinters::office();
    fake.install();
    PrinterDevice& device = PrinterDevice::shared();
    ASSERT_TRUE(device.SelectPrinter("Office"));
    ASSERT_TRUE(device.SelectBin("envelope"));
    device.SetPaperSize(1);
    ASSERT_TRUE(device.setCopies(2));

    TReportPrinter printer{PrinterDevice::shared()};
    printer.Title = "Qorvel";
    printer.OnPrint = [](TBaseReport& r) {
        // A black box from 0.1 inch: the part on the 0.25-inch strip is cut off, the rest stays in place.
        r.SetBrush(qRgb(0, 0, 0), BrushStyle::Solid);
        r.Rectangle(0.1, 1, 2, 2);
    };
    ASSERT_TRUE(printer.Execute());
    ASSERT_EQ(fake.submitted.size(), 1u);
    const auto& job = fake.submitted[0];
    EXPECT_EQ(job.printer, "Office");
    EXPECT_EQ(job.title, "Qorvel");
    EXPECT_EQ(job.options.at("copies"), "2");
    EXPECT_EQ(job.options.at("media-source"), "manual-envelope");
    EXPECT_TRUE(job.pdf.startsWith("%PDF-"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("sent.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(job.pdf);
    f.close();
    QString why;
    const QImage page = rasterisePdfPage(pdf, 1, 100, &why);
    if (page.isNull())
        GTEST_SKIP() << why.toStdString();
    EXPECT_EQ(qGray(page.pixel(20, 150)), 255) << "0.2 inch lies on the strip";
    EXPECT_LT(qGray(page.pixel(30, 150)), 40) << "0.3 inch is printed where it belongs";
    EXPECT_EQ(qGray(page.pixel(205, 150)), 255) << "the box ends at 2 inches";

    fake.submitFailure = "The printer is not responding.";
    const Status sent = printer.Execute();
    EXPECT_FALSE(sent);
    EXPECT_TRUE(printer.Failed());
    EXPECT_EQ(sent.message(), "Unable to print on Office.\nThe printer is not responding.");
}

TEST(ReportPrinterQueue, TellsEachQueueThePaperAndSourceInItsOwnTerms) {
    RealPrintersAfterTest restore;
    ScriptedDialogService dialogs;
    FakePrinters fake = FakePrinters::office();
    // The same printer once more, as a queue with a driver file.
    fake.queues.push_back({"OfficePS", "socket://office.local", "Acme Laser 5 PS", false});
    cups::Capabilities& ps = fake.offers["OfficePS"];
    ps.ppd = true;
    ps.papers = {{"Letter", "US Letter", 8.5, 11, {}}, {"A4", "A4", 210 / 25.4, 297 / 25.4, {}},
                 {"Env10", "Envelope #10", 4.125, 9.5, {}}};
    ps.sources = {{"Tray1", "Tray 1"}, {"Manual", "Manual Feed"}, {"Envelope", "Envelope Feeder"}};
    ps.defaultPaper = "A4";
    ps.defaultSource = "Tray1";
    ps.customMinimum = QSizeF(2, 3);
    ps.customMaximum = QSizeF(12, 18);
    fake.install();

    const struct {
        const char* printer;
        std::function<bool(PrinterDevice&)> choose;
        std::map<std::string, std::string> expected;  // the paper and source options sent
    } cases[] = {
        {"OfficePS", [](PrinterDevice& d) { return d.SelectPaper("Letter") && d.SelectBin("Manual"); },
         {{"PageSize", "Letter"}, {"InputSlot", "Manual"}}},
        {"OfficePS", [](PrinterDevice& d) { return d.SetPaperSize(20) && d.SelectBin("Envelope"); },
         {{"PageSize", "Env10"}, {"InputSlot", "Envelope"}}},
        {"OfficePS", [](PrinterDevice& d) { return d.SetPaperSize(0, 4, 5.5); },
         {{"PageSize", "Custom.4x5.5in"}, {"InputSlot", "Tray1"}}},
        {"Office", [](PrinterDevice& d) { return d.SetPaperSize(1) && d.SelectBin("Manual"); },
         {{"media", "na_letter_8.5x11in"}, {"media-source", "manual-envelope"}}},
        {"Office", [](PrinterDevice& d) { return d.SetPaperSize(0, 4, 6); },
         {{"media", "custom_4x6in_4x6in"}, {"media-source", "tray-1"}}},
    };
    for (const auto& c : cases) {
        PrinterDevice::discardShared();
        PrinterDevice& device = PrinterDevice::shared();
        ASSERT_TRUE(device.SelectPrinter(c.printer));
        ASSERT_TRUE(c.choose(device)) << c.printer;
        TReportPrinter printer{PrinterDevice::shared()};
        printer.OnPrint = [](TBaseReport& r) { r.PrintLn("x"); };
        ASSERT_TRUE(printer.Execute()) << c.printer;
        std::map<std::string, std::string> sent;
        for (const auto& [k, v] : fake.submitted.back().options) {
            if (k != "copies" && k != "fit-to-page")
                sent[k.toStdString()] = v.toStdString();
        }
        EXPECT_EQ(sent, c.expected) << c.printer;
    }
}

TEST(PrintDemo, PdfAndPreviewShowTheSamePage) {
    QTemporaryDir dir;
    const int status = std::system(QStringLiteral("%1 %2 >/dev/null").arg(QORVEL_PRINT_DEMO, dir.path()).toLocal8Bit());
    ASSERT_EQ(status, 0);
    const QImage preview(dir.filePath("demo-preview.png"));
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.size(), QSize(850, 1100));
    QString why;
    const QImage paper = rasterisePdfPage(dir.filePath("demo.pdf"), 1, 100, &why);
    if (paper.isNull())
        GTEST_SKIP() << why.toStdString();
    // Text is laid out with the printer's metrics and lines land on whole pixels by
    // the canvas's rule, so only the edges of shapes and glyphs may be a shade apart;
    // the same preview moved by one pixel differs far more.
    EXPECT_LE(differingShare(paper, preview, 0.35), 0.005);
    EXPECT_GT(differingShare(paper, preview.copy(1, 1, 850, 1100), 0.35), 0.005);
}

}  // namespace
