// The options every batch subcommand shares.
#include "data/batch_run.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(BatchOptions, SharedOptionsComeOutAndTheRestStaysInOrder) {
    const Result<BatchOptions> o = parseBatchOptions({"print", "--home", "/tmp/q", "labels", "--table=DATA/A.DBF",
                                                      "--scope", "filter:boston.flt", "Mailing", "--pdf", "out.pdf",
                                                      "--copies", "2"});
    ASSERT_TRUE(o) << o.message().toStdString();
    EXPECT_EQ(o->home, "/tmp/q");
    EXPECT_EQ(o->table, "DATA/A.DBF");
    EXPECT_EQ(o->scope, (RecordScope{RecordScope::Choice::MatchingFilter, false}));
    EXPECT_EQ(o->filterFile, "boston.flt");
    EXPECT_EQ(o->pdf, "out.pdf");
    EXPECT_FALSE(o->help);
    // Options of the subcommand's own pass through with its words.
    EXPECT_EQ(o->words, QStringList({"print", "labels", "Mailing", "--copies", "2"}));

    const Result<BatchOptions> all = parseBatchOptions({"--scope", "all", "--printer", "Office", "-h"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->scope, (RecordScope{RecordScope::Choice::AllRecords, false}));
    EXPECT_EQ(all->printer, "Office");
    EXPECT_TRUE(all->help);
}

TEST(BatchOptions, WrongOptionsAreNamed) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--table"}, "--table needs a value"},
        {{"--home="}, "--home needs a value"},
        {{"--scope", "tagged"}, "--scope takes all or filter:FILE.FLT, not tagged"},
        {{"--scope", "filter:"}, "--scope takes all or filter:FILE.FLT, not filter:"},
        {{"--pdf", "a.pdf", "--printer", "Office"}, "--pdf and --printer cannot be used together"},
    };
    for (const auto& c : cases) {
        const Result<BatchOptions> o = parseBatchOptions(c.args);
        EXPECT_FALSE(o) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.message(), c.message);
    }
}

}  // namespace
