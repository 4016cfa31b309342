// The envelope commands as a script runs them: definitions added with a ready layout,
// envelopes printed into a PDF file without a window, and the runs that must fail.
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/feed_method.h"

#include "address_fixture.h"
#include "envelope_fixture.h"
#include "pdf_compare.h"
#include "run_program.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::envelopes;

namespace {

class EnvelopeCommands : public ::testing::Test {
protected:
    Finished run(QStringList args) {
        args.insert(2, QStringLiteral("--home"));
        args.insert(3, home.path());
        return runWithoutDisplay(QStringLiteral(QORVEL_BINARY), args);
    }
    TempHome home;
};

TEST_F(EnvelopeCommands, DefinitionsAreAddedWithAReadyLayout) {
    const Finished none = run({"envelopes", "list"});
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, QString());

    const Finished business = run({"envelopes", "add", "--name", "Business", "--size", "20"});
    EXPECT_EQ(business.exitCode, 0) << business.err.toStdString();
    const Finished reply = run({"envelopes", "add", "--name", "Reply", "--size", "27", "--fim", "b"});
    EXPECT_EQ(reply.exitCode, 0) << reply.err.toStdString();
    EXPECT_EQ(run({"envelopes", "list"}).out.toStdString(),
              "Business\t20\tEnvelope #10 4 1/8 x 9 1/2 inches\tBIN00001.E\n"
              "Reply\t27\tEnvelope DL 110 x 220 mm\tBIN00002.E\n");
    ScriptedDialogService dialogs;
    TEnvelopePanel plain, marked;
    ASSERT_TRUE(plain.LoadLayout(home.file("sysdata/BIN00001.E")).ok());
    ASSERT_TRUE(marked.LoadLayout(home.file("sysdata/BIN00002.E")).ok());
    EXPECT_EQ(plain.Elements().size(), 2) << "address block and POSTNET";
    EXPECT_EQ(marked.Elements().size(), 3) << "and the facing mark";

    const struct {
        QStringList args;
        int status;
        const char* message;
    } refused[] = {
        {{"--name", "X", "--size", "1"}, 2, "--size takes the code of an envelope size:\n  19  Envelope #9"},
        {{"--name", "X", "--size", "ten"}, 2, "--size takes the code"},
        {{"--name", "X", "--size", "20", "--fim", "D"}, 2, "--fim takes A, B or C"},
        {{"--name", "business", "--size", "20"}, 1, "There is an envelope definition named \"business\" already"},
        {{"--size", "20"}, 2, "envelopes add needs --name NAME and --size CODE"},
        {{"--name", QString(51, 'x'), "--size", "20"}, 2, "at most 50 characters"},
        {{"--name", "X", "--size", "20", "--colour", "red"}, 2, "--colour is no argument of envelopes add"},
    };
    for (const auto& c : refused) {
        const Finished r = run(QStringList{"envelopes", "add"} + c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(run({"envelopes", "list"}).out.count('\n'), 2) << "nothing added by a refused command";
}

TEST_F(EnvelopeCommands, EveryRecordGetsAnEnvelopeWithTheFeedMethodOfTheSettings) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    makeAddressTable(home, QStringLiteral("add0001"),
                     {{.last = "Cole", .first = "Ann", .zip = "12345"},
                      {.last = "Ames", .first = "Bob", .zip = "54321"},
                      {.last = "Gone", .first = "Cy", .deleted = true},
                      {.last = "Bell", .first = "Dee", .zip = "11111"}});
    ASSERT_EQ(run({"envelopes", "add", "--name", "Business", "--size", "20"}).exitCode, 0);
    // Fed face up against the left guide, long edge first: on the PDF printer the page
    // is the envelope whatever the feed method.
    ProfileFile settings(home.settingsPath());
    ASSERT_TRUE(saveFeedMethod(settings, {FeedMethod::Landscape, FeedMethod::FaceUp, FeedMethod::LeftGuide, false}));
    const QString pdf = home.file("envelopes.pdf");
    const Finished printed = run({"print", "envelopes", "--definition", "business", "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Printed 3 envelopes into " + pdf)) << printed.err.toStdString();
    const auto pages = pdfWords(pdf);
    ASSERT_EQ(pages.size(), 3u);
    const char* const order[] = {"Ames", "Bell", "Cole"};  // last-name order, the deleted record left out
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool named = std::any_of(pages[i].begin(), pages[i].end(), [&](const PdfWord& w) { return w.text == order[i]; });
        EXPECT_TRUE(named) << "page " << i + 1 << " is " << order[i];
    }
    EXPECT_EQ(ProfileFile(home.settingsPath()).readString("Envelope Printer", "Printer"), QString())
        << "a batch run leaves the window's printer as it was";
}

TEST_F(EnvelopeCommands, ARunThatCannotPrintSaysWhyAndLeavesNoFile) {
    makeAddressTable(home, QStringLiteral("add0001"), {{.last = "Ames", .zip = "12345"}});
    ASSERT_EQ(run({"envelopes", "add", "--name", "Business", "--size", "20"}).exitCode, 0);
    ASSERT_EQ(run({"envelopes", "add", "--name", "Gone", "--size", "20"}).exitCode, 0);
    QFile::remove(home.file("sysdata/BIN00002.E"));
    const QString pdf = home.file("out.pdf");
    const struct {
        QStringList args;
        int status;
        const char* message;
    } cases[] = {
        {{"--definition", "Nothing", "--pdf", pdf}, 1,
         "There is no envelope definition named \"Nothing\". The definitions are:\n  Business\n  Gone"},
        {{"--definition", "Gone", "--pdf", pdf}, 1, "Envelope definition file has been removed from the sysdata directory"},
        {{"--definition", "Business", "--table", home.file("DATA/none.DBF"), "--pdf", pdf}, 1, "Unable to open"},
        {{"--pdf", pdf}, 2, "print envelopes needs --definition NAME"},
        {{"--definition", "Business", "--printer", "No such queue"}, 1, "There is no printer named No such queue"},
    };
    for (const auto& c : cases) {
        const Finished r = run(QStringList{"print", "envelopes"} + c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.message << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.message;
    }
    const Finished help = runWithoutDisplay(QStringLiteral(QORVEL_BINARY), {"--help"});
    for (const char* line : {"envelopes list", "envelopes add --name NAME --size CODE [--fim A|B|C]",
                             "print envelopes --definition NAME [--serial-start N]"})
        EXPECT_TRUE(help.out.contains(QLatin1String(line)) || help.err.contains(QLatin1String(line))) << line;
}

// --serial-start: the range the run used on standard error, the profile's next serial
// after it; a start that is no serial, or a run that would pass the top, prints nothing.
TEST_F(EnvelopeCommands, SerialStartBeginsARunAndAStartThatCannotBeIsRefused) {
    makeAddressTable(home, QStringLiteral("add0001"), {{.last = "Ames", .zip = "12345"}, {.last = "Bell", .zip = "97301"}});
    ASSERT_EQ(run({"envelopes", "add", "--name", "Mail", "--size", "20"}).exitCode, 0);
    EnvelopeDefinition mail;
    mail.layoutFile = QStringLiteral("BIN00001.E");
    useIntelligentMail(mail);
    storeMailerProfile("567094", "17");
    const QString pdf = home.file("out.pdf");
    const struct {
        const char* start;
        int status;
        const char* message;
    } refused[] = {
        {"-3", 2, "--serial-start takes the first serial number"},
        {"+4", 2, "--serial-start takes the first serial number"},
        {"twelve", 2, "--serial-start takes the first serial number"},
        {"", 2, "--serial-start takes the first serial number"},
        {"1000000000", 1, "The first serial number 1000000000 is not one of 0 to 999,999,999"},
        {"999999999", 1, "the run needs 2 serial numbers, 999,999,999 to 1,000,000,000"},
    };
    for (const auto& c : refused) {
        const Finished r = run({"print", "envelopes", "--definition", "Mail", "--serial-start", c.start, "--pdf", pdf});
        EXPECT_EQ(r.exitCode, c.status) << c.start << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.start;
        EXPECT_EQ(nextSerialOnDisk(), "17") << c.start;
    }

    const Finished printed = run({"print", "envelopes", "--definition", "Mail", "--serial-start", "500", "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Taking serial numbers 500 to 501 for 2 pieces")) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Serial numbers 500 to 501 (2 pieces); the next run starts at 502."))
        << printed.err.toStdString();
    EXPECT_EQ(nextSerialOnDisk(), "502");
    const Finished next = run({"print", "envelopes", "--definition", "Mail", "--pdf", pdf});
    EXPECT_TRUE(next.err.contains("Serial numbers 502 to 503 (2 pieces)")) << next.err.toStdString();

    ASSERT_EQ(run({"envelopes", "add", "--name", "Plain", "--size", "20"}).exitCode, 0);
    const Finished plain = run({"print", "envelopes", "--definition", "Plain", "--serial-start", "9", "--pdf", pdf});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.err.contains("--serial-start was not used: the layout of \"Plain\" has no Intelligent Mail barcode"))
        << plain.err.toStdString();
    EXPECT_EQ(nextSerialOnDisk(), "504");
}

}  // namespace
