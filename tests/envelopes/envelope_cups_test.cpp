// An envelope run to a real print server's PostScript queue: the job carries the
// envelope's page size and the paper source the envelope printer keeps. Skipped, with
// the reason, where cupsd, cups-pdf or the PostScript filters are not installed.
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "envelopes/feed_method.h"

#include "address_fixture.h"
#include "private_cups_server.h"
#include "run_program.h"
#include "temp_home.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(EnvelopesOnAQueue, TheJobAsksForTheEnvelopePaperFromTheEnvelopeFeeder) {
    PrivateCupsServer server;
    QString why;
    if (!server.start(QStringLiteral(QORVEL_PRINT_TEST_DATA "/qorvel-test.ppd"), &why))
        GTEST_SKIP() << why.toStdString();
    TempHome home;
    makeAddressTable(home, QStringLiteral("add0001"), {{.last = "Ames", .first = "Pat", .zip = "12345"}});
    ProfileFile settings = settingsFile();
    ASSERT_TRUE(settings.writeString(QStringLiteral("Envelope Printer"), QStringLiteral("Bin"), QStringLiteral("Envelope Feeder")));
    const auto run = [&home](QStringList args) {
        args.insert(2, QStringLiteral("--home"));
        args.insert(3, home.path());
        return runWithoutDisplay(QStringLiteral(QORVEL_BINARY), args);
    };
    ASSERT_EQ(run({"envelopes", "add", "--name", "Business", "--size", "20"}).exitCode, 0);
    const Finished printed = run({"print", "envelopes", "--definition", "Business", "--printer", "QorvelPS"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Printed 1 envelope on QorvelPS")) << printed.err.toStdString();
    ASSERT_TRUE(server.waitForLastJob("QorvelPS", &why)) << why.toStdString();
    QFile out(server.output());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString ps = QString::fromLatin1(out.readAll());
    EXPECT_TRUE(ps.contains(QRegularExpression(QStringLiteral(R"(%%BeginFeature: \*Page(Size|Region) Env10\b)"))))
        << "the driver's own #10 envelope paper";
    EXPECT_TRUE(ps.contains(QStringLiteral("%%BeginFeature: *InputSlot Envelope"))) << "from the envelope feeder";
}

}  // namespace
