// The label commands as a script runs them: definitions added from the catalogue,
// labels printed into a PDF file without a window, and the runs that must fail.
#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/dataset.h"
#include "data/supplied/supplied_tables.h"
#include "data/system_tables.h"
#include "labels/label_batch.h"
#include "labels/label_definition.h"
#include "labels/sheet_layout.h"
#include "data/profile_file.h"
#include "layout/graphic_control.h"
#include "layout/imb_element.h"
#include "layout/intelligent_mail.h"
#include "layout/label_panel.h"

#include "address_fixture.h"
#include "bar_decoder.h"
#include "pdf_compare.h"
#include "fake_printers.h"
#include "pdf_compare.h"
#include "run_program.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;

namespace {

Finished qorvel(const QStringList& args) { return runWithoutDisplay(QStringLiteral(QORVEL_BINARY), args); }

class LabelCommands : public ::testing::Test {
protected:
    LabelCommands() { installSuppliedTables(home.file("sysdata")); }
    Finished run(QStringList args) {
        args.insert(2, QStringLiteral("--home"));
        args.insert(3, home.path());
        return qorvel(args);
    }
    // The definition of that name as the window would read it.
    LabelDefinition definition(const QString& name) {
        Dataset labels;
        EXPECT_TRUE(OpenLabelTable(labels).ok());
        for (bool more = labels.first(); more; more = labels.next())
            if (labels.text(QStringLiteral("DESCRIPT")).trimmed() == name)
                return ReadLabelSetup(labels);
        ADD_FAILURE() << "no definition " << name.toStdString();
        return {};
    }

    // A definition "Mail" for Avery 5163 with an Intelligent Mail barcode where
    // --barcode puts the POSTNET one, under the address block; its place in inches.
    QPointF addMailDefinition() {
        EXPECT_EQ(run({"labels", "add", "--name", "Mail", "--template", "Avery 5163", "--barcode"}).exitCode, 0);
        layout::TGLabelPanel surface;
        EXPECT_TRUE(surface.LoadLayout(home.file("sysdata/BIN00001.L")).ok());
        layout::TGGraphicControl* postnet = surface.Elements().value(1);
        EXPECT_TRUE(postnet);
        const QPoint at = postnet ? postnet->pos() : QPoint();
        delete postnet;
        surface.CreateElementOf(layout::psIMBarCode, QRect(at, QSize(10, 10)));
        EXPECT_TRUE(surface.SaveLayout(home.file("sysdata/BIN00001.L")).ok());
        return QPointF(at.x() / 96.0, at.y() / 96.0);
    }
    void setMailer(const char* mailerId, const char* next) {
        ProfileFile(home.settingsPath())
            .writeStrings(QStringLiteral("Mailer"), {{QStringLiteral("MailerId"), QLatin1String(mailerId)},
                                                     {QStringLiteral("ServiceType"), QStringLiteral("300")},
                                                     {QStringLiteral("BarcodeId"), QStringLiteral("00")},
                                                     {QStringLiteral("NextSerial"), QLatin1String(next)}});
    }
    QString nextSerial() {
        return ProfileFile(home.settingsPath()).readString(QStringLiteral("Mailer"), QStringLiteral("NextSerial"));
    }

    TempHome home;
};

TEST_F(LabelCommands, DefinitionsAreAddedFromTheCatalogueByTheBeginningOfTheirName) {
    const Finished none = run({"labels", "list"});
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, QString());

    const Finished shipping = run({"labels", "add", "--name", "Shipping", "--template", "avery   5163"});
    EXPECT_EQ(shipping.exitCode, 0) << shipping.err.toStdString();
    const Finished barcode = run({"labels", "add", "--name", "Bars", "--template", "AVERY 5163", "--barcode"});
    EXPECT_EQ(barcode.exitCode, 0) << barcode.err.toStdString();
    // In name order.
    EXPECT_EQ(run({"labels", "list"}).out.toStdString(), "Bars\tAvery 5163  Shipping\t2 x 5\tLTR\tBIN00002.L\n"
                                                         "Shipping\tAvery 5163  Shipping\t2 x 5\tLTR\tBIN00001.L\n");
    const LabelDefinition d = definition(QStringLiteral("Bars"));
    EXPECT_FLOAT_EQ(d.labelWidth, 4.0f);
    EXPECT_EQ(d.templateDescription.trimmed(), QStringLiteral("Avery 5163  Shipping"));
    layout::TGLabelPanel plain, bars;
    ASSERT_TRUE(plain.LoadLayout(home.file("sysdata/BIN00001.L")).ok());
    ASSERT_TRUE(bars.LoadLayout(home.file("sysdata/BIN00002.L")).ok());
    ASSERT_EQ(plain.Elements().size(), 1);
    ASSERT_EQ(bars.Elements().size(), 2);
    EXPECT_LT(bars.Elements()[0]->BoundsRect().height(), plain.Elements()[0]->BoundsRect().height())
        << "the address block makes room for the bars";
    EXPECT_STREQ(bars.Elements()[1]->metaObject()->className(), "qorvel::layout::TGPostNetBarCode");

    const struct {
        QStringList args;
        int status;
        const char* message;
    } refused[] = {
        {{"--name", "X", "--template", "avery 516"}, 1, "\"avery 516\" begins 9 entries of the catalogue; say which:\n  Avery 5160  Address"},
        {{"--name", "X", "--template", "Nobody 1"}, 1, "No label stock of the catalogue begins with \"Nobody 1\"."},
        {{"--name", "X", "--template", "avery 5160", "--barcode"}, 1,
         "This label is not wide enough for a postnet barcode. At least 2.85 inches are needed"},
        {{"--name", "shipping", "--template", "avery 5160"}, 1, "There is a label definition named \"shipping\" already"},
        {{"--template", "avery 5160"}, 2, "labels add needs --name NAME and --template TEXT"},
    };
    for (const auto& c : refused) {
        const Finished r = run(QStringList{"labels", "add"} + c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(run({"labels", "list"}).out.count('\n'), 2) << "nothing added by a refused command";
}

TEST_F(LabelCommands, LabelsLandWhereTheSheetPutsThem) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::vector<QByteArray> names;
    for (int i = 1; i <= 95; ++i)
        names.push_back(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
    std::vector<FixturePerson> people;
    // Added backwards: the labels come in last-name order, not in record order.
    for (int i = 94; i >= 0; --i)
        people.push_back({.last = names[i].constData(), .first = "Pat", .city = "Albany", .state = "NY", .zip = "12345"});
    makeAddressTable(home, QStringLiteral("add0001"), people);
    ASSERT_EQ(run({"labels", "add", "--name", "Address", "--template", "Avery 5160"}).exitCode, 0);

    const QString pdf = home.file("labels.pdf");
    const Finished printed = run({"print", "labels", "--definition", "address", "--skip", "1,2,3", "--copies", "2", "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Printed 190 labels on 8 sheets into " + pdf)) << printed.err.toStdString();

    const SheetLayout sheet = SheetLayout::of(definition(QStringLiteral("Address")));
    ASSERT_EQ(sheet.positions(), 30);
    layout::TGLabelPanel surface;
    ASSERT_TRUE(surface.LoadLayout(home.file("sysdata/BIN00001.L")).ok());
    const QRect block = surface.Elements().front()->BoundsRect();
    // The address block's font (Liberation Sans): 0.15 em of its cell above the capitals.
    const double leading = 0.15 * surface.Font.size() / 72.0;

    const auto pages = pdfWords(pdf);
    ASSERT_EQ(pages.size(), 8u);  // 27 labels a sheet, 190 labels
    for (int k = 0; k < 190; ++k) {
        const int page = k / 27, position = 3 + k % 27;
        const QPointF at = sheet.labelOrigin(position / sheet.across, position % sheet.across) +
                           QPointF(block.left() / 96.0, block.top() / 96.0);
        // The first line, "Pat N001": where the first word of it should be.
        const auto& words = pages[page];
        const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == "Pat" && std::abs(w.x - at.x()) <= 0.01 && w.y >= at.y() - 0.01 &&
                   w.y <= at.y() + 0.01 + leading;
        });
        EXPECT_TRUE(found) << "label " << k << " at position " << position + 1 << " of sheet " << page + 1;
        const bool named = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == QString::fromLatin1(names[k / 2]) && std::abs(w.y - at.y()) <= 0.01 + leading;
        });
        EXPECT_TRUE(named) << "label " << k << " is " << names[k / 2].constData();
    }
}

TEST_F(LabelCommands, ARunThatCannotPrintSaysWhyAndLeavesNoFile) {
    makeAddressTable(home, QStringLiteral("add0001"),
                     {{.last = "Ames", .zip = "12345"}, {.last = "Bell", .zip = "A1B 2C3"}, {.last = "Cole"}});
    ASSERT_EQ(run({"labels", "add", "--name", "Address", "--template", "Avery 5160"}).exitCode, 0);
    home.write("unreadable.flt", QByteArray(100000, '\0'));
    const QString pdf = home.file("out.pdf");
    const struct {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{"--definition", "Nothing"}, 1, "There is no label definition named \"Nothing\". The definitions are:\n  Address"},
        {{"--definition", "Address", "--table", home.file("DATA/none.DBF")}, 1, "Unable to open"},
        {{"--definition", "Address", "--scope", "filter:" + home.file("unreadable.flt")}, 1, "unreadable.flt"},
        {{"--definition", "Address", "--presort", "--copies", "2"}, 2, "--copies cannot be used with --presort"},
        {{"--definition", "Address", "--skip", "31"}, 2, "--skip: "},
        {{"--definition", "Address", "--skip", "1-30"}, 2, "--skip: "},
    };
    for (const auto& c : cases) {
        const Finished r = run(QStringList{"print", "labels"} + c.args + QStringList{"--pdf", pdf});
        EXPECT_EQ(r.exitCode, c.status) << c.message << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.message;
    }

    // Presorted, the records without a usable ZIP code are told and the run goes on.
    const Finished presorted = run({"print", "labels", "--definition", "Address", "--presort", "--pdf", pdf});
    EXPECT_EQ(presorted.exitCode, 0) << presorted.err.toStdString();
    EXPECT_TRUE(presorted.err.contains("2 of the 3 records to print have no ZIP code that presort can use"))
        << presorted.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(home.read("PRESORT.PSL"), QByteArray("** ADC ALBANY NY 120\r\n12345\r\n"));
    QFile::remove(pdf);

    QFile::remove(home.file("sysdata/BIN00001.L"));
    const Finished removed = run({"print", "labels", "--definition", "Address", "--pdf", pdf});
    EXPECT_EQ(removed.exitCode, 1);
    EXPECT_TRUE(removed.err.contains("Label definition file has been removed from the sysdata directory"))
        << removed.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// Nobody is there to answer the paper question: it becomes a warning and the
// labels go to the printer all the same.
TEST_F(LabelCommands, APaperThePrinterDoesNotConfirmIsAWarning) {
    RealPrintersAfterTest restore;
    FakePrinters printers = FakePrinters::office();
    printers.install();
    ScriptedDialogService dialogs;
    AddressList list;
    ASSERT_TRUE(list.OpenQVWDBF(makeAddressTable(home, QStringLiteral("add0001"), {{.last = "Ames", .zip = "12345"}})));
    ASSERT_EQ(run({"labels", "add", "--name", "Address", "--template", "Avery 5160"}).exitCode, 0);

    BatchOptions options;
    options.printer = QStringLiteral("Labels");  // 4 x 6 in labels only: no Letter sheet
    BatchRun batch(options, {QStringLiteral("--definition"), QStringLiteral("Address")}, list);
    testing::internal::CaptureStderr();
    const int status = printLabels(batch);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(err.find("qorvel: warning: Unable to confirm that the paper size was set to 8.50\" by 11.00\""),
              std::string::npos)
        << err;
    EXPECT_EQ(printers.submitted.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty()) << "nobody is asked";
}

// --- Intelligent Mail barcodes and their serial numbers ------------------------------------------

TEST_F(LabelCommands, SerialStartBeginsARunWhoseBarcodesReadBackFromThePage) {
    makeAddressTable(home, QStringLiteral("add0001"),
                     {{.last = "Ames", .zip = "12345-6789"}, {.last = "Bell", .zip = "97301"}, {.last = "Cole", .zip = "K1A 0B1"}});
    const QPointF barcodeAt = addMailDefinition();
    const QString pdf = home.file("mail.pdf");

    const Finished unset = run({"print", "labels", "--definition", "Mail", "--pdf", pdf});
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_TRUE(unset.err.contains("the mailer profile is not complete")) << unset.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    setMailer("567094", "17");
    const Finished printed = run({"print", "labels", "--definition", "Mail", "--serial-start", "500", "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Serial numbers 500 to 502 (3 pieces); the next run starts at 503."))
        << printed.err.toStdString();
    EXPECT_EQ(nextSerial(), "503");

    // Read back from the page at 600 dpi: in last-name order, each with its serial.
    constexpr int kDpi = 600;
    QImageReader::setAllocationLimit(256);  // a letter page at 600 dpi is 135 MB
    QString why;
    const QImage page = rasterisePdfPage(pdf, 1, kDpi, &why);
    if (page.isNull())
        GTEST_SKIP() << why.toStdString();
    const SheetLayout sheet = SheetLayout::of(definition(QStringLiteral("Mail")));
    const char* const routings[] = {"12345678901", "97301", ""};
    for (int k = 0; k < 3; ++k) {
        const QPointF corner = sheet.labelOrigin(k / sheet.across, k % sheet.across) + barcodeAt;
        const std::vector<FoundBar> bars = findBars(page, kDpi, QRectF(corner - QPointF(0.05, 0.05), QSizeF(3.1, 0.25)));
        const ImbReading reading = readIntelligentMail(bars);
        const auto codes = decodeIntelligentMailBars(reading.bars);
        ASSERT_TRUE(codes.ok()) << "label " << k << ": " << codes.message() << " from " << reading.bars.toStdString();
        EXPECT_EQ(codes->tracking, QStringLiteral("00300567094%1").arg(500 + k, 9, 10, QLatin1Char('0'))) << k;
        EXPECT_EQ(codes->routing, QLatin1String(routings[k])) << k;
        EXPECT_TRUE(layout::kImbBarPitch.accepts(reading.pitch)) << reading.pitch;
        EXPECT_TRUE(layout::kImbFullBarHeight.accepts(reading.fullHeight)) << reading.fullHeight;
        EXPECT_TRUE(layout::kImbTrackerHeight.accepts(reading.trackerHeight)) << reading.trackerHeight;
    }
}

TEST_F(LabelCommands, ASerialStartThatIsNoSerialOrPassesTheTopIsRefused) {
    makeAddressTable(home, QStringLiteral("add0001"), {{.last = "Ames", .zip = "12345"}, {.last = "Bell", .zip = "12345"}});
    addMailDefinition();
    setMailer("567094", "17");
    const QString pdf = home.file("out.pdf");
    const struct {
        const char* start;
        int status;
        const char* message;
    } cases[] = {
        {"-3", 2, "--serial-start takes the first serial number"},
        {"twelve", 2, "--serial-start takes the first serial number"},
        {"1000000000", 1, "The first serial number 1000000000 is not one of 0 to 999,999,999"},
        {"999999999", 1, "the run needs 2 serial numbers, 999,999,999 to 1,000,000,000"},
    };
    for (const auto& c : cases) {
        const Finished r = run({"print", "labels", "--definition", "Mail", "--serial-start", c.start, "--pdf", pdf});
        EXPECT_EQ(r.exitCode, c.status) << c.start << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.start;
        EXPECT_EQ(nextSerial(), "17") << c.start;
    }
    const Finished last = run({"print", "labels", "--definition", "Mail", "--serial-start", "999999998", "--pdf", pdf});
    EXPECT_EQ(last.exitCode, 0) << "the two largest serials fit: " << last.err.toStdString();
    EXPECT_EQ(nextSerial(), "1000000000");
}

// A run killed while it prints: the next run starts after everything it had taken.
TEST_F(LabelCommands, ARunKilledWhilePrintingNeverHandsItsSerialsOutAgain) {
    std::vector<QByteArray> names;
    std::vector<FixturePerson> people;
    for (int i = 0; i < 200; ++i)
        names.push_back(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
    for (const QByteArray& n : names)
        people.push_back({.last = n.constData(), .zip = "12345-6789"});
    makeAddressTable(home, QStringLiteral("add0001"), people);
    addMailDefinition();
    setMailer("901234567", "1");

    QProcess killed;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    killed.setProcessEnvironment(env);
    killed.setReadChannel(QProcess::StandardError);
    killed.start(QStringLiteral(QORVEL_BINARY), {"print", "labels", "--home", home.path(), "--definition", "Mail",
                                                 "--copies", "50", "--pdf", home.file("killed.pdf")});
    QString told;
    while (!told.contains(QLatin1String("Taking serial numbers")) && killed.waitForReadyRead(60000))
        told += QString::fromUtf8(killed.readAllStandardError());
    ASSERT_TRUE(told.contains("Taking serial numbers 1 to 10000 for 10000 pieces")) << told.toStdString();
    killed.kill();
    killed.waitForFinished(30000);

    EXPECT_EQ(nextSerial(), "10001");
    const Finished next = run({"print", "labels", "--definition", "Mail", "--pdf", home.file("next.pdf")});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains("Serial numbers 10001 to 10200 (200 pieces)")) << next.err.toStdString();
}

TEST_F(LabelCommands, BarcodesCanBeCheckedByHand) {
    const struct {
        QStringList args;
        int status;
        const char* out;
        const char* err;  // a part of it
    } cases[] = {
        {{"imb", "01234567094987654321", "01234567891"}, 0,
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA\n", ""},
        {{"imb", "01234567094987654321", "01234-5678-91"}, 0,
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA\n", ""},
        {{"imb", "01234567094987654321"}, 0, "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT\n", ""},
        {{"imb", "0123456709498765432"}, 1, "", "is not 20 digits"},
        {{"imb", "05234567094987654321"}, 1, "", "its second digit must be 0 to 4"},
        {{"imb", "01234567094987654321", "1234"}, 1, "", "The routing code \"1234\""},
        {{"imb"}, 2, "", "barcode imb takes the 20-digit tracking code"},
        {{"imb", "1", "2", "3"}, 2, "", "barcode imb takes"},
        {{"postnet", "12345"}, 0, "FHHHFFHHFHFHHFFHHFHHFHFHFHHFHFHF\n", "Digits 12345, correction digit 5"},
        {{"postnet", "12345-6789", "123 MAIN ST"}, 0, nullptr, "Digits 12345678923, correction digit 0"},
        {{"postnet", "K1A 0B1"}, 1, "", "The ZIP code \"K1A 0B1\" gets no POSTNET barcode"},
        {{"postnet"}, 2, "", "barcode postnet takes a ZIP code"},
    };
    for (const auto& c : cases) {
        const Finished r = qorvel(QStringList{"barcode"} + c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, c.status) << what << ": " << r.err.toStdString();
        if (c.out) {
            EXPECT_EQ(r.out, QString::fromLatin1(c.out)) << what;
        }
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << what << ": " << r.err.toStdString();
    }
    const Finished help = qorvel({"--help"});
    for (const char* line : {"barcode imb TRACKING [ROUTING]", "barcode postnet ZIP [ADDRESS]", "[--serial-start N]"})
        EXPECT_TRUE(help.out.contains(QLatin1String(line)) || help.err.contains(QLatin1String(line))) << line;
}

}  // namespace
