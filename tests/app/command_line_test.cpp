// The qorvel command line: routing, the help, the shared options a subcommand gets,
// and the program itself run without a window.
#include "app/command_line.h"
#include "data/address_list.h"

#include "address_fixture.h"
#include "run_program.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace qorvel;
using Kind = CommandLine::Kind;

namespace {

// What a subcommand saw of its run.
struct Seen {
    QStringList arguments;
    int records = -1;
    bool filtered = false;
};

WingRegistry registryWith(Seen& seen) {
    WingRegistry registry;
    registerProgramSubcommands(registry);
    registry.addSubcommand({{"print", "labels"}, "LABEL", "prints labels", true, [&seen](BatchRun& run) {
                                seen.arguments = run.arguments();
                                seen.records = int(run.list().dataset().recordCount());
                                seen.filtered = run.list().filterSet();
                                return 0;
                            }});
    registry.addSubcommand({{"print"}, "", "prints everything", false, [](BatchRun&) { return 3; }});
    return registry;
}

TEST(CommandLine, RoutesInOnePlace) {
    Seen seen;
    const WingRegistry registry = registryWith(seen);
    const struct {
        QStringList args;
        Kind kind;
        const char* subcommand;  // its summary
        QStringList arguments;
    } cases[] = {
        {{}, Kind::Window, nullptr, {}},
        {{"--home", "/tmp/q"}, Kind::Window, nullptr, {}},
        {{"-platform", "offscreen"}, Kind::Window, nullptr, {}},
        {{"--help"}, Kind::Help, nullptr, {}},
        {{"help"}, Kind::Help, nullptr, {}},
        {{"print", "labels", "--help"}, Kind::Help, nullptr, {}},
        {{"print", "labels", "Mailing", "--home", "/tmp/q"}, Kind::Subcommand, "prints labels", {"Mailing"}},
        {{"print", "envelopes"}, Kind::Subcommand, "prints everything", {"envelopes"}},
        {{"reindex"}, Kind::Subcommand, "packs away deleted records and rebuilds the table's indexes", {}},
        {{"frobnicate"}, Kind::Wrong, nullptr, {}},
        {{"reindex", "--scope", "some"}, Kind::Wrong, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine routed = routeCommandLine(c.args, registry);
        EXPECT_EQ(routed.kind, c.kind);
        if (c.subcommand) {
            ASSERT_TRUE(routed.subcommand);
            EXPECT_EQ(routed.subcommand->summary, c.subcommand);
            EXPECT_EQ(routed.arguments, c.arguments);
        }
        if (c.kind == Kind::Wrong) {
            EXPECT_FALSE(routed.text.isEmpty());
        }
    }
    // The help names every subcommand and the shared options.
    const QString help = commandLineHelp(registry);
    for (const char* line : {"reindex", "print labels LABEL", "prints labels", "--scope filter:FILE.FLT", "--pdf FILE"})
        EXPECT_TRUE(help.contains(line)) << line;
}

TEST(CommandLine, ASubcommandGetsTheTableWithTheScopesFilter) {
    TempHome home;
    const QString table = makeAddressTable(home, "ADD0001",
                                           {{"Cole", "Ann", nullptr, nullptr, "Boston"},
                                            {"Abel", "Bo", nullptr, nullptr, "Austin"},
                                            {"Dunn", "Cy", nullptr, nullptr, "Boston"}});
    home.write("boston.flt", "\r\n\r\n\r\n\r\n\r\n\r\n\r\nBoston\r\n");
    home.write("nowhere.flt", "\r\n\r\n\r\n\r\n\r\n\r\n\r\nNowhere\r\n");
    Seen seen;
    const WingRegistry registry = registryWith(seen);
    auto run = [&](const QStringList& args) { return runSubcommand(routeCommandLine(args, registry)); };

    EXPECT_EQ(run({"print", "labels", "Mailing", "--table", table}), 0);
    EXPECT_EQ(seen.arguments, QStringList{"Mailing"});
    EXPECT_EQ(seen.records, 3);
    EXPECT_FALSE(seen.filtered);
    EXPECT_EQ(run({"print", "labels", "--table", table, "--scope", "filter:" + home.file("boston.flt")}), 0);
    EXPECT_EQ(seen.records, 2);
    EXPECT_TRUE(seen.filtered);
    // Without --table, the table used last (none here: DATA/add0001.DBF).
    EXPECT_EQ(run({"print", "labels"}), 0);
    EXPECT_EQ(seen.records, 3);
    // What the subcommand cannot run with ends it with status 1.
    seen.records = -1;
    EXPECT_EQ(run({"print", "labels", "--table", home.file("DATA/NONE.DBF")}), 1);
    EXPECT_EQ(run({"print", "labels", "--table", table, "--scope", "filter:" + home.file("nowhere.flt")}), 1);
    EXPECT_EQ(run({"print", "labels", "--table", table, "--scope", "filter:" + home.file("missing.flt")}), 1);
    EXPECT_EQ(seen.records, -1);
    EXPECT_EQ(run({"print"}), 3) << "the status is the subcommand's";
}

// The program itself: --help needs no display; a subcommand runs without a window.
TEST(CommandLine, TheProgramRunsSubcommandsWithoutAWindow) {
    TempHome home;
    const QString table = makeAddressTable(home, "ADD0001",
                                           {{"Cole", "Ann"}, {"Abel", "Bo", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr, true}});
    auto qorvel = [](const QStringList& args, QString* out = nullptr) {
        const Finished r = runWithoutDisplay(QStringLiteral(QORVEL_BINARY), args);
        if (out)
            *out = r.out + r.err;
        return r.exitCode;
    };
    QString out;
    EXPECT_EQ(qorvel({"--help"}, &out), 0);
    EXPECT_TRUE(out.contains("reindex")) << out.toStdString();
    EXPECT_EQ(qorvel({"frobnicate"}, &out), 2);
    EXPECT_TRUE(out.contains("qorvel --help")) << out.toStdString();
    EXPECT_EQ(qorvel({"reindex", "--home", home.path(), "--table", table}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("Rebuilt the indexes of " + table + " (1 records).")) << out.toStdString();
    EXPECT_EQ(qorvel({"reindex", "--home", home.path(), "--table", home.file("DATA/NONE.DBF")}, &out), 1);
    EXPECT_TRUE(out.contains("qorvel: Unable to open")) << out.toStdString();
}

}  // namespace
