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
#include "layout/graphic_control.h"
#include "layout/label_panel.h"

#include "address_fixture.h"
#include "fake_printers.h"
#include "pdf_compare.h"
#include "run_program.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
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

}  // namespace
