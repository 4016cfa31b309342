// A whole label run on an address table: the scope and where it starts, the table
// given back afterwards, a missing or damaged layout, the presort (done once, with
// the records it leaves out told before printing), and the paper check.
#include "data/address_list.h"
#include "data/dataset.h"
#include "labels/label_job.h"
#include "labels/label_run.h"
#include "labels/presort_file.h"
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "layout/data_elements.h"
#include "layout/imb_element.h"
#include "layout/label_panel.h"
#include "print/printer_device.h"

#include "bar_decoder.h"
#include "fake_printers.h"
#include "label_fixture.h"
#include "recording_canvas.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;
using namespace qorvel::print;

namespace {

struct Go final : JobControl {
    bool carryOn() override { return true; }
};

// Answers for the run as a test scripts them; prints onto a recording canvas.
struct TestHost : LabelRunHost {
    QStringList told, warnings;
    QList<bool> answers;  // for proceedDespite; Yes once they run out
    int presorts = 0;
    bool canvasAsked = false;
    RecordingCanvas page;

    void information(const QString& text) override { told << text; }
    bool proceedDespite(const QString&, const QString& warning, const QString&) override {
        warnings << warning;
        return answers.isEmpty() || answers.takeFirst();
    }
    std::optional<PresortSummary> presort(Dataset& table) override {
        ++presorts;
        return presortToFile(table, presortFilePath());
    }
    TBaseReport& canvas(LabelJob& job, bool) override {
        canvasAsked = true;
        job_ = &job;
        return page;
    }
    void run() override {
        Go go;
        EXPECT_TRUE(runPrintJob(*job_, page, go).ok());
    }
    // The last names printed, and the separators, in order.
    QStringList printed() const {
        QStringList out;
        for (const TextRectOp& t : page.all<TextRectOp>())
            out << t.text;
        return out;
    }

private:
    LabelJob* job_ = nullptr;
};

struct LabelRun : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    AddressList list;
    Dataset& table = list.dataset();
    layout::TGLabelPanel surface;
    LabelDefinition definition = LabelDefinition::newDefinition();

    // With `mailBarcode` the layout has an Intelligent Mail barcode under the name.
    void open(const std::vector<FixturePerson>& people, bool mailBarcode = false) {
        ASSERT_TRUE(openAddressList(list, makeAddressTable(home, QStringLiteral("ADD0001"), people)));
        // The layout: the last name at the label's corner.
        layout::TGLabelPanel design;
        auto* name = new layout::TGPDLabel;
        name->Loaded();
        name->SetDataFieldName("LNAME");
        name->SetDataFieldDescript("Last Name");
        design.AddElement(name, QRect(0, 0, 120, 20));
        if (mailBarcode)
            design.CreateElementOf(layout::psIMBarCode, QRect(0, 30, 10, 10));
        saveLayout(design);
    }
    void saveLayout(layout::TGLabelPanel& design) {
        definition.layoutFile = QStringLiteral("BIN00001.L");
        ASSERT_TRUE(design.SaveLayout(home.file("sysdata/BIN00001.L")).ok());
    }
    // The list's filter: the records of that city, or none.
    void filterOnCity(const char* city) {
        list.criteria().texts[7] = QString::fromLatin1(city);
        if (city) {
            ASSERT_TRUE(list.ApplyFilter());
        } else {
            list.clearFilter();
        }
    }
    LabelRunResult print(TestHost& host, LabelRunRequest request) {
        request.definition = definition;
        PresortState presort;
        return DoPrint(list, surface, request, presort, host);
    }
};

const std::vector<FixturePerson> kPeople = {
    {.last = "Adams", .city = "Boston", .zip = "02134"},  {.last = "Baker", .city = "Chicago", .zip = "60601"},
    {.last = "Cole", .city = "Boston", .zip = "02140"},    {.last = "Dean", .city = "Boston", .deleted = true},
    {.last = "Evans", .city = "Denver", .zip = "80201"},
};

}  // namespace

TEST_F(LabelRun, TheScopeChoosesTheRecordsAndWhereTheyStart) {
    open(kPeople);
    using Choice = RecordScope::Choice;
    const char* const boston = "Boston";
    const struct {
        const char* what;
        RecordScope scope;
        const char* city;  // of the filter, if any
        const char* current;  // last name of the current record
        QStringList printed;
        bool outOfRange;
    } cases[] = {
        {"all records", {Choice::AllRecords, false}, nullptr, "Cole", {"Adams", "Baker", "Cole", "Evans"}, false},
        {"from the current record", {Choice::AllRecords, true}, nullptr, "Cole", {"Cole", "Evans"}, false},
        {"matching the filter", {Choice::MatchingFilter, false}, boston, "Cole", {"Adams", "Cole"}, false},
        {"filter, from the current record", {Choice::MatchingFilter, true}, boston, "Cole", {"Cole"}, false},
        {"current record outside the filter", {Choice::MatchingFilter, true}, boston, "Baker", {"Adams", "Cole"},
         true},
        {"only the current record", {Choice::CurrentRecord, false}, nullptr, "Baker", {"Baker"}, false},
    };
    for (const auto& c : cases) {
        filterOnCity(nullptr);
        ASSERT_TRUE(table.seek(QString::fromLatin1(c.current).toUpper()));
        const uint32_t current = table.recNo();
        filterOnCity(c.city);
        if (c.outOfRange) {  // the list still showing a record its filter leaves out
            ASSERT_TRUE(table.setQuery(QStringLiteral("!ISDEL")));
        }
        ASSERT_TRUE(table.goToRecord(current)) << c.what;
        const QString condition = table.query();
        TestHost host;
        LabelRunRequest request;
        request.scope = c.scope;
        EXPECT_EQ(print(host, request).end, LabelRunResult::End::Printed) << c.what;
        EXPECT_EQ(host.printed(), c.printed) << c.what;
        EXPECT_EQ(host.told.contains("Current record is out of range. Starting with first record"), c.outOfRange)
            << c.what;
        // Given back as it was.
        EXPECT_EQ(table.query(), condition) << c.what;
        EXPECT_EQ(table.orderName(), QStringLiteral("LNAME")) << c.what;
        EXPECT_EQ(table.recNo(), current) << c.what;
        EXPECT_FALSE(table.controlsDisabled()) << c.what;
    }
}

TEST_F(LabelRun, AMissingOrDamagedLayoutPrintsNothing) {
    open(kPeople);
    QFile::remove(home.file("sysdata/BIN00001.L"));
    TestHost missing;
    const LabelRunResult gone = print(missing, {});
    EXPECT_EQ(gone.end, LabelRunResult::End::Refused);
    EXPECT_EQ(gone.message, QStringLiteral("Label definition file has been removed from the sysdata directory"));
    EXPECT_FALSE(missing.canvasAsked);

    home.write("sysdata/BIN00001.L", QByteArray("not a layout at all"));
    TestHost damaged;
    const LabelRunResult bad = print(damaged, {});
    EXPECT_EQ(bad.end, LabelRunResult::End::Refused);
    EXPECT_TRUE(bad.message.contains("Invalid stream format")) << bad.message.toStdString();
    EXPECT_FALSE(damaged.canvasAsked);
    EXPECT_TRUE(surface.Elements().isEmpty());
}

TEST_F(LabelRun, PresortIsDoneOnceAndWhatItLeavesOutIsToldFirst) {
    std::vector<FixturePerson> people;
    static const char* const kNames[] = {"Ames", "Bell", "Cruz", "Dunn", "Eng", "Ford",
                                         "Gray", "Hale", "Ives", "Jung", "Kerr", "Lowe"};
    for (const char* n : kNames)
        people.push_back({.last = n, .zip = "12345-6789"});
    people.push_back({.last = "Moss", .zip = "A1B 2C3"});
    people.push_back({.last = "Nash"});
    people.push_back({.last = "Owen", .zip = "12346"});
    open(people);

    LabelRunRequest request;
    request.presort = true;
    request.copies = 2;
    request.definition = definition;
    PresortState state;

    TestHost declined;
    declined.answers = {false};
    EXPECT_EQ(DoPrint(list, surface, request, state, declined).end, LabelRunResult::End::NotStarted);
    ASSERT_EQ(declined.warnings.size(), 1);
    EXPECT_TRUE(declined.warnings[0].startsWith("2 of the 15 records to print have no ZIP code that presort can use"))
        << declined.warnings[0].toStdString();
    EXPECT_FALSE(declined.canvasAsked);
    EXPECT_TRUE(state.done);
    EXPECT_EQ(home.read("PRESORT.PSL"),
              QByteArray("** 5-digit 12345\r\n12345\r\n** ADC ALBANY NY 120\r\n12346\r\n"));

    TestHost accepted;
    const LabelRunResult result = DoPrint(list, surface, request, state, accepted);
    EXPECT_EQ(result.end, LabelRunResult::End::Printed);
    EXPECT_EQ(accepted.presorts, 0) << "the presort of the first run is used again";
    EXPECT_EQ(accepted.warnings.size(), 1) << "told again before this run";
    EXPECT_TRUE(accepted.told.contains("Labels will print/preview in the following order:\n  1. 5-Digit presort\n"
                                       "  2. 3-Digit presort\n  3. ADC presort"));
    QStringList expected{"** 5-digit 12345"};
    for (const char* n : kNames)
        expected << n;
    expected << "** ADC ALBANY NY 120" << "Owen";
    EXPECT_EQ(accepted.printed(), expected) << "one of each: copies are not offered with presort";
    EXPECT_EQ(result.labels, 13);
    EXPECT_EQ(result.separators, 2);
    EXPECT_EQ(table.orderName(), QStringLiteral("LNAME")) << "the ZIP order only for the run";
}

TEST_F(LabelRun, ThePaperTheSheetNeedsIsCheckedOnTheCanvas) {
    open(kPeople);
    RealPrintersAfterTest restore;
    FakePrinters printers;
    printers.queues = {{"Photo", "usb://HP/Photo", "HP HPFDJ Photo", true}};
    printers.install();
    const struct {
        const char* what;
        const char* paperCode;
        double sheetWidth, sheetHeight;
        double pageWidth, pageHeight;  // what the printer took
        const char* printer;
        bool asked;
    } cases[] = {
        {"Letter taken", "LTR", 8.5, 11, 8.5, 11, "PDF file", false},
        {"A4 within 0.05 in", "A4", 8.27, 11.69, 8.268, 11.693, "PDF file", false},
        {"Letter landscape, in loaded-paper terms", "LTRL", 11, 8.5, 11, 8.5, "PDF file", false},
        {"A4 asked, Letter loaded", "A4", 8.27, 11.69, 8.5, 11, "PDF file", true},
        {"a size of its own, refused", "USERP", 4, 6, 8.5, 11, "PDF file", true},
        {"a size of its own on a driver that takes none", "USERP", 4, 6, 4, 6, "Photo", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PrinterDevice::shared().SelectPrinter(QString::fromLatin1(c.printer))) << c.printer;
        definition.paperCode = QString::fromLatin1(c.paperCode);
        definition.sheetWidth = float(c.sheetWidth);
        definition.sheetHeight = float(c.sheetHeight);
        for (bool yes : {false, true}) {
            TestHost host;
            host.page.metrics.width = c.pageWidth;
            host.page.metrics.height = c.pageHeight;
            host.answers = {yes};
            const LabelRunResult r = print(host, {});
            EXPECT_EQ(!host.warnings.isEmpty(), c.asked) << c.what;
            EXPECT_EQ(r.end, c.asked && !yes ? LabelRunResult::End::NotStarted : LabelRunResult::End::Printed) << c.what;
            if (c.asked) {
                EXPECT_EQ(host.warnings.value(0),
                          QStringLiteral("Unable to confirm that the paper size was set to\n\n%1\" by %2\"\n\n"
                                         "(you may have the wrong printer selected)")
                              .arg(c.sheetWidth, 0, 'f', 2)
                              .arg(c.sheetHeight, 0, 'f', 2))
                    << c.what;
            }
        }
    }
    EXPECT_EQ(paperQuestion(4, 6), QStringLiteral("Unable to confirm that the paper size was set to\n\n4.00\" by 6.00\"\n\n"
                                                   "(you may have the wrong printer selected)\n\n"
                                                   "Would you like to try printing anyways?"));
}

// --- Serial numbers of Intelligent Mail barcodes ---------------------------------------------

namespace {

struct Serials : LabelRun {
    void setProfile(const char* mailerId, const char* next) {
        ProfileFile file = settingsFile();
        ASSERT_TRUE(file.writeStrings(QStringLiteral("Mailer"), {{QStringLiteral("MailerId"), QLatin1String(mailerId)},
                                                                 {QStringLiteral("ServiceType"), QStringLiteral("040")},
                                                                 {QStringLiteral("BarcodeId"), QStringLiteral("00")},
                                                                 {QStringLiteral("NextSerial"), QLatin1String(next)}}));
    }
    // As another process (the next run after a crash) reads it from the file.
    static QString nextSerialOnDisk() {
        return settingsFile().readString(QStringLiteral("Mailer"), QStringLiteral("NextSerial"));
    }
    // The serial numbers and routing codes of the barcodes on the canvas, in print order.
    static QStringList printedCodes(const RecordingCanvas& page, bool withRouting = false) {
        QStringList codes;
        std::vector<FoundBar> bars;
        for (const ShapeOp& s : page.all<ShapeOp>()) {
            bars.push_back(FoundBar{s.x1, s.x2, s.y1, s.y2});
            if (bars.size() < 65)
                continue;
            const auto decoded = decodeIntelligentMailBars(readIntelligentMail(bars).bars);
            EXPECT_TRUE(decoded.ok()) << decoded.message();
            if (decoded)
                codes << decoded->tracking.mid(14) + (withRouting ? QLatin1Char(' ') + decoded->routing : QString());
            bars.clear();
        }
        EXPECT_TRUE(bars.empty()) << "a barcode of " << bars.size() << " bars";
        return codes;
    }
    static QStringList serialsFrom(int first, int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString::number(first + i).rightJustified(6, QLatin1Char('0'));
        return out;
    }
};

const std::vector<FixturePerson> kMailed = {
    {.last = "Adams", .zip = "02134-1111"}, {.last = "Baker", .zip = "60601"}, {.last = "Cole", .zip = "K1A 0B1"}};

}  // namespace

TEST_F(Serials, CopiesEachTakeASerialAndThePreviewTakesNone) {
    open(kMailed, true);
    setProfile("901234567", "1000");

    TestHost printing;
    LabelRunRequest request;
    request.copies = 2;
    const LabelRunResult printed = print(printing, request);
    ASSERT_EQ(printed.end, LabelRunResult::End::Printed) << printed.message.toStdString();
    EXPECT_EQ(printedCodes(printing.page), serialsFrom(1000, 6));
    EXPECT_EQ(printedCodes(printing.page, true).join('|'),
              "001000 02134111101|001001 02134111101|001002 60601|001003 60601|001004 |001005 ")
        << "routing from each record's ZIP, none for a postal code that is not a ZIP code";
    ASSERT_TRUE(printed.serials);
    EXPECT_EQ(printed.serials->first, 1000);
    EXPECT_EQ(printed.serials->count, 6);
    EXPECT_EQ(nextSerialOnDisk(), "1006");

    TestHost previewing;
    request.preview = true;
    const LabelRunResult previewed = print(previewing, request);
    EXPECT_EQ(printedCodes(previewing.page), serialsFrom(1006, 6)) << "what a print would take";
    EXPECT_EQ(nextSerialOnDisk(), "1006") << "a preview takes none";
    EXPECT_EQ(previewed.serials->count, 0);

    TestHost started;
    request.preview = false;
    request.copies = 1;
    request.serialStart = 5000;
    print(started, request);
    EXPECT_EQ(printedCodes(started.page), serialsFrom(5000, 3));
    EXPECT_EQ(nextSerialOnDisk(), "5003") << "the one after the run's last";
}

TEST_F(Serials, SeparatorLabelsTakeNoSerial) {
    std::vector<FixturePerson> people = {{.last = "Ames", .zip = "12345"}, {.last = "Bell", .zip = "12345"},
                                         {.last = "Cruz", .zip = "12346"}};
    open(people, true);
    setProfile("901234567", "7");
    TestHost host;
    LabelRunRequest request;
    request.presort = true;
    const LabelRunResult result = print(host, request);
    ASSERT_EQ(result.end, LabelRunResult::End::Printed) << result.message.toStdString();
    EXPECT_EQ(result.separators, 1) << "three pieces make one ADC package";
    EXPECT_EQ(result.labels, 3);
    EXPECT_EQ(printedCodes(host.page), serialsFrom(7, 3));
    EXPECT_EQ(nextSerialOnDisk(), "10");
}

TEST_F(Serials, ARunPastTheLargestSerialIsRefusedBeforeAnythingIsAskedOrPrinted) {
    open(kMailed, true);
    setProfile("901234567", "999998");
    TestHost host;
    LabelRunRequest request;
    const LabelRunResult refused = print(host, request);
    EXPECT_EQ(refused.end, LabelRunResult::End::Refused);
    EXPECT_TRUE(refused.message.contains("999,998 to 1,000,000")) << refused.message.toStdString();
    EXPECT_FALSE(host.canvasAsked);
    EXPECT_TRUE(host.page.pages.empty());
    EXPECT_EQ(nextSerialOnDisk(), "999998");
    EXPECT_EQ(table.recNo(), 1u) << "the table as it was";

    setProfile("901234567", "999997");
    TestHost fits;
    EXPECT_EQ(print(fits, request).end, LabelRunResult::End::Printed) << "the last three serials fit";
    EXPECT_EQ(printedCodes(fits.page), serialsFrom(999997, 3));
    EXPECT_EQ(nextSerialOnDisk(), "1000000");
}

// The serials are kept before the job starts: a run killed in the middle of printing
// leaves the next run nothing of its range to print again.
TEST_F(Serials, ARunKilledWhilePrintingLeavesTheNextRunNewSerials) {
    open(kMailed, true);
    setProfile("901234567", "300");
    struct Killed final : TestHost {
        QString onDiskWhenStarted;
        void run() override { onDiskWhenStarted = nextSerialOnDisk(); }  // dies before it prints anything
    } killed;
    LabelRunRequest request;
    request.copies = 2;
    print(killed, request);
    EXPECT_EQ(killed.onDiskWhenStarted, "306") << "written before the job began";

    TestHost next;
    print(next, request);
    EXPECT_EQ(printedCodes(next.page), serialsFrom(306, 6));
}

TEST_F(Serials, AnIncompleteProfileRefusesTheRunAndALayoutWithoutTheBarcodeTakesNone) {
    open(kMailed, true);
    TestHost host;
    const LabelRunResult refused = print(host, {});
    EXPECT_EQ(refused.end, LabelRunResult::End::Refused);
    EXPECT_TRUE(refused.message.contains("mailer profile is not complete")) << refused.message.toStdString();
    EXPECT_FALSE(host.canvasAsked);

    setProfile("901234567", "40");
    layout::TGLabelPanel plain;
    saveLayout(plain);
    TestHost withoutBarcode;
    const LabelRunResult result = print(withoutBarcode, {});
    EXPECT_EQ(result.end, LabelRunResult::End::Printed);
    EXPECT_FALSE(result.serials);
    EXPECT_EQ(nextSerialOnDisk(), "40");
}
