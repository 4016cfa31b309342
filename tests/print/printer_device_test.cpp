// The shared printer device: the printer list, default printer, each printer's own
// paper sources and sizes and defaults, custom sizes within its limits, caching,
// and the presence check.
#include "data/printer_presence.h"
#include "fake_printers.h"
#include "print/report_printer.h"
#include "scripted_dialog_service.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::print;

namespace {

class PrinterDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        fake = FakePrinters::office();
        fake.install();
    }
    PrinterDevice& device() { return PrinterDevice::shared(); }
    RealPrintersAfterTest restore;
    FakePrinters fake;
};

TEST_F(PrinterDeviceTest, ListsQueuesThenThePdfPrinter) {
    EXPECT_EQ(device().Printers(), QStringList({"Labels on usb://Acme/Labeler", "Office on ipp://office.local/ipp/print",
                                                "PDF file on file"}));
    device().Printers();
    EXPECT_EQ(fake.destinationCalls, 1) << "the list is read once and kept";
}

TEST_F(PrinterDeviceTest, DefaultPrinterIsTheSystemDefaultElseTheFirst) {
    EXPECT_EQ(device().PrinterIndex(), 1) << "first use selects the default queue";
    device().SetPrinterIndex(2);
    device().SetPrinterIndex(-1);
    EXPECT_EQ(device().PrinterIndex(), 1);
    EXPECT_EQ(device().DeviceName(), "Office");

    fake.queues[1].isDefault = false;  // the default is not among the printers
    PrinterDevice::discardShared();
    device().SetPrinterIndex(-1);
    EXPECT_EQ(device().PrinterIndex(), 0);

    FakePrinters none;
    none.install();
    EXPECT_EQ(device().Printers(), QStringList({"PDF file on file"}));
    EXPECT_EQ(device().PrinterIndex(), 0);
    EXPECT_TRUE(device().isPdfPrinter());
    EXPECT_EQ(device().Port(), "file");
}

TEST_F(PrinterDeviceTest, SelectionByNameTakesTheFirstContainingTheTextIgnoringCase) {
    const struct {
        const char* what;
        std::function<bool()> select;
        bool found;
        std::function<QString()> chosen;
        const char* expected;
    } cases[] = {
        {"bin envelope", [&] { return device().SelectBin("envelope"); }, true, [&] { return device().bin(); },
         "Manual Envelope"},
        {"bin missing", [&] { return device().SelectBin("cassette"); }, false, [&] { return device().bin(); },
         "Manual Envelope"},
        {"paper a4", [&] { return device().SelectPaper("a4"); }, true, [&] { return device().paperName(); }, "A4"},
        {"paper missing", [&] { return device().SelectPaper("tabloid"); }, false,
         [&] { return device().paperName(); }, "A4"},
        {"printer labels", [&] { return device().SelectPrinter("LABELS"); }, true,
         [&] { return device().DeviceName(); }, "Labels"},
        {"printer missing", [&] { return device().SelectPrinter("plotter"); }, false,
         [&] { return device().DeviceName(); }, "Labels"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.select(), c.found) << c.what;
        EXPECT_EQ(c.chosen(), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(PrinterDeviceTest, SourceAndPaperListsFollowTheSelectedPrinter) {
    EXPECT_EQ(device().Bins(), QStringList({"Tray 1", "Manual Envelope", "Envelope Feeder"}))
        << "keywords without a driver name are made readable";
    device().Bins();
    EXPECT_EQ(fake.capabilityCalls, 1) << "kept until another printer is selected";
    EXPECT_EQ(device().Papers(), QStringList({"Letter", "A4"}));
    device().SelectPrinter("Labels");
    EXPECT_EQ(device().Bins(), QStringList({"Roll"}));
    EXPECT_EQ(fake.capabilityCalls, 2);
    EXPECT_EQ(device().binsOf(1).size(), 3) << "another printer's lists, for the set-up dialog";
    EXPECT_EQ(device().DeviceName(), "Labels");
}

TEST_F(PrinterDeviceTest, SelectingAPrinterTakesItsOwnPaperAndSource) {
    // Nothing chosen yet: the default queue with its own A4 and tray, not a Letter of the device's.
    EXPECT_EQ(device().paperName(), "A4");
    EXPECT_EQ(device().bin(), "Tray 1");
    EXPECT_NEAR(device().sheetInches().width(), 210 / 25.4, 0.01);

    device().SetPaperSize(1);
    device().SelectBin("envelope");
    device().SelectPrinter("Labels");
    EXPECT_EQ(device().paperName(), "4 x 6 Label") << "the previous printer's Letter does not stay";
    EXPECT_EQ(device().bin(), "") << "a queue without a default source uses its own";
    device().SelectPrinter("Office");
    EXPECT_EQ(device().paperName(), "A4");
    EXPECT_EQ(device().bin(), "Tray 1");
    device().SelectPrinter("PDF file");
    EXPECT_EQ(device().paperName(), "Letter");

    // The set-up dialog shows each printer's own defaults as the user moves between them.
    EXPECT_EQ(device().defaultPaperOf(1), 1);
    EXPECT_EQ(device().defaultBinOf(1), 0);
    EXPECT_EQ(device().defaultPaperOf(0), 0) << "without a default of its own, its first paper";
    EXPECT_EQ(device().defaultBinOf(0), -1);
}

TEST(PrinterDevicePapers, EachPaperOnceByNameWithItsCodeAndTheDriversOwnKeyword) {
    RealPrintersAfterTest restore;
    ScriptedDialogService dialogs;
    FakePrinters fake;
    fake.queues = {{"Photo", "ipp://photo.local/ipp/print", "Acme Photo", false},
                   {"Laser", "socket://laser.local", "Acme PS", true}};
    // An IPP printer lists a borderless Letter beside the one with margins, and
    // Government Letter first.
    cups::Capabilities& photo = fake.offers["Photo"];
    photo.papers = {{"na_govt-letter_8x10in", "Government Letter", 8, 10, {0.2, 0.2, 0.2, 0.2}},
                    {"na_letter_8.5x11in", "US Letter", 8.5, 11, {}},
                    {"na_letter_8.5x11in", "US Letter", 8.5, 11, {0.25, 0.25, 0.2, 0.2}},
                    {"iso_a4_210x297mm", "A4", 210 / 25.4, 297 / 25.4, {0.2, 0.2, 0.2, 0.2}},
                    {"oe_photo-l_3.5x5in", "Photo L", 3.5, 5, {}}};
    // A driver file lists Letter as ANSI A, as Letter and as a full-bleed Letter.
    cups::Capabilities& laser = fake.offers["Laser"];
    laser.ppd = true;
    laser.papers = {{"AnsiA", "ANSI A", 8.5, 11, {0.25, 0.25, 0.25, 0.25}},
                    {"Letter.Fullbleed", "US Letter (Borderless)", 8.5, 11, {}},
                    {"Letter", "US Letter", 8.5, 11, {0.25, 0.25, 0.5, 0.5}},
                    {"Env10", "Envelope #10", 4.125, 9.5, {0.2, 0.2, 0.2, 0.2}}};
    fake.install();
    PrinterDevice& device = PrinterDevice::shared();

    const struct {
        const char* printer;
        QStringList papers;
        QList<int> codes;
        const char* paperOption;  // how the queue is told the paper
        const char* letterKeyword;
        double letterTop;
    } cases[] = {
        {"Photo", {"Government Letter", "US Letter", "A4", "Photo L"}, {0, 1, 9, 0}, "media", "na_letter_8.5x11in", 0.2},
        {"Laser", {"US Letter", "Envelope #10"}, {1, 20}, "PageSize", "Letter", 0.5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(device.SelectPrinter(c.printer));
        EXPECT_EQ(device.Papers(), c.papers) << c.printer;
        EXPECT_EQ(device.PaperCodes(), c.codes) << c.printer;
        ASSERT_TRUE(device.SelectPaper("letter")) << c.printer;
        EXPECT_EQ(device.sheetInches(), QSizeF(8.5, 11)) << c.printer << ": US Letter, not Government Letter";
        EXPECT_DOUBLE_EQ(device.unprintable()[1], c.letterTop) << c.printer << ": the margins of the bordered Letter";

        TReportPrinter printer{PrinterDevice::shared()};
        printer.OnPrint = [](TBaseReport& r) { r.PrintLn("x"); };
        ASSERT_TRUE(printer.Execute()) << c.printer;
        EXPECT_EQ(fake.submitted.back().options.at(c.paperOption), c.letterKeyword) << c.printer;
    }
}

TEST_F(PrinterDeviceTest, PaperSizesByCodeAndCustomWithinLimits) {
    const struct {
        int code;
        double w, h;
        bool accepted;
        double sheetW, sheetH;
    } cases[] = {
        {1, 0, 0, true, 8.5, 11},        {9, 0, 0, true, 210 / 25.4, 297 / 25.4},
        // Not listed by the queue, but within its custom range.
        {11, 0, 0, true, 148 / 25.4, 210 / 25.4}, {20, 0, 0, true, 4.125, 9.5},
        {0, 4, 6, true, 4, 6},           {0, 0.1, 0.1, false, 4, 6},
        // The queue's own limits (12 x 18 in), not fixed numbers.
        {0, 13, 11, false, 4, 6},        {0, 12, 18, true, 12, 18},
        {4242, 0, 0, false, 12, 18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(device().SetPaperSize(c.code, c.w, c.h), c.accepted) << c.code << " " << c.w << "x" << c.h;
        const QSizeF sheet = device().sheetInches();
        EXPECT_NEAR(sheet.width(), c.sheetW, 0.01) << c.code;
        EXPECT_NEAR(sheet.height(), c.sheetH, 0.01) << c.code;
    }
    device().SetPaperSize(0, 4, 6);
    device().setOrientation(PageOrientation::Landscape);
    EXPECT_NEAR(device().sheetInches().width(), 6, 0.01);

    // A queue without custom sizes takes only its own papers; asked for one of
    // their sizes, it gets that paper.
    device().SelectPrinter("Labels");
    EXPECT_TRUE(device().minimumPaper().isEmpty());
    EXPECT_FALSE(device().SetPaperSize(0, 4, 5));
    EXPECT_FALSE(device().SetPaperSize(11));
    EXPECT_TRUE(device().SetPaperSize(0, 4, 6));
    EXPECT_EQ(device().paperName(), "4 x 6 Label");
}

TEST_F(PrinterDeviceTest, UnprintableStripsComeFromTheQueueAndNotFromThePdfPrinter) {
    device().SetPaperSize(1);
    const auto strips = device().unprintable();
    EXPECT_DOUBLE_EQ(strips[0], 0.25);
    EXPECT_DOUBLE_EQ(strips[1], 0.2);
    device().setOrientation(PageOrientation::Landscape);
    EXPECT_DOUBLE_EQ(device().unprintable()[0], 0.2);
    device().SelectPrinter("PDF file");
    EXPECT_EQ(device().unprintable(), (std::array<double, 4>{0, 0, 0, 0}));
}

TEST_F(PrinterDeviceTest, DriverNameReadsPreviewDuringPlayback) {
    EXPECT_EQ(device().DriverName(), "Acme Laser 5");
    PrinterDevice::setPlayingBack(true);
    EXPECT_EQ(device().DriverName(), "Preview");
    PrinterDevice::setPlayingBack(false);
}

TEST_F(PrinterDeviceTest, CopiesPassOnlySensibleCounts) {
    EXPECT_TRUE(device().setCopies(3));
    EXPECT_FALSE(device().setCopies(0));
    EXPECT_FALSE(device().setCopies(1000));
    EXPECT_EQ(device().copies(), 3);
}

TEST_F(PrinterDeviceTest, PresenceCheckCountsThePdfPrinter) {
    ScriptedDialogService dialogs;
    setPrinterSystem(&devicePrinterSystem());
    FakePrinters none;
    none.install();
    EXPECT_TRUE(PrinterPresenceCheck());
    PrinterDevice::discardShared();  // the check follows whichever device is current
    EXPECT_TRUE(PrinterPresenceCheck());
    EXPECT_TRUE(dialogs.shown.empty());
    setPrinterSystem(nullptr);
}

}  // namespace
