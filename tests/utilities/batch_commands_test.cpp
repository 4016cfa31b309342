// `qorvel import` and `qorvel export` run as a user runs them: the program itself,
// without a window, on a home of its own.
#include "data/filter_criteria.h"
#include "engine/table.h"
#include "qstring_printer.h"
#include "run_program.h"
#include "temp_home.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// The field's values in record order.
QStringList column(const QString& table, const char* field) {
    auto t = engine::Table::open(table.toStdString(), engine::OpenMode::SharedReadOnly);
    QStringList out;
    if (!t)
        return {"cannot open: " + QString::fromStdString(t.message())};
    for (uint32_t r = 1; r <= (*t)->recordCount(); ++r)
        out << QString::fromStdString((*t)->stringAt(r, (*t)->fieldIndex(field)));
    return out;
}

}  // namespace

class BatchCommandsTest : public ::testing::Test {
protected:
    // Run from the home, as a user in a terminal without a display.
    void SetUp() override {
        qunsetenv("DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        ASSERT_TRUE(QDir::setCurrent(home_.path()));
    }
    Finished qorvel(const QString& command, const QStringList& args) {
        return runProgram(QORVEL_BINARY, QStringList{command, "--home", home_.path()} + args, 60000);
    }
    Finished import(const QStringList& args) { return qorvel("import", args); }
    Finished exportTo(const QStringList& args) { return qorvel("export", args); }

    TempHome home_;
    QString table() const { return home_.file("DATA/add0001.DBF"); }
};

TEST_F(BatchCommandsTest, TheHelpListsBoth) {
    const QString help = runProgram(QORVEL_BINARY, {"--help"}).out;
    EXPECT_TRUE(help.contains("import SOURCE [--map \"COL=FIELD,...\"]")) << help.toStdString();
    EXPECT_TRUE(help.contains("export [--order \"SORT NAME\"] [--header] [--overwrite] OUT.csv|OUT.dbf")) << help.toStdString();
}

// Without --table, into the table the program opens at start: made when the home has none.
TEST_F(BatchCommandsTest, ImportsTextIntoTheStartupTable) {
    home_.write("people.csv", "Last Name,First Name,City\nLee,Ann,Salem\nKim,Bo,Bend\n");
    home_.write("plain.csv", "x,Cy,y,Ng\n,Di,,Oh\n");
    home_.write("mapped.csv", "Ng,Cy,Hood River\nOh,Di,Eugene\n");
    struct Case {
        const char* name;
        QStringList args;
        QStringList lastNames;  // of the whole table afterwards
    } cases[] = {
        {"by the header row", {"people.csv"}, {"Lee", "Kim"}},
        {"in the order the export writes", {"plain.csv", "--header", "no"}, {"Lee", "Kim", "Ng", "Oh"}},
        {"by a map of numbers", {"mapped.csv", "--map", "1=lname,3=CITY"}, {"Lee", "Kim", "Ng", "Oh", "Ng", "Oh"}},
        {"the header named by --map", {"people.csv", "--header=yes", "--map=First Name=LNAME"},
         {"Lee", "Kim", "Ng", "Oh", "Ng", "Oh", "Ann", "Bo"}},
    };
    for (const Case& c : cases) {
        const Finished r = import(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(column(table(), "LNAME"), c.lastNames) << c.name;
    }
    EXPECT_EQ(column(table(), "CITY"), QStringList({"Salem", "Bend", "", "", "Hood River", "Eugene", "", ""}));
    const Finished r = import({"--table", "add0001.DBF", "people.csv"});
    EXPECT_TRUE(r.err.endsWith("Import complete. Imported 2 records.\n")) << r.err.toStdString();
}

TEST_F(BatchCommandsTest, RefusesWhatItCannotDo) {
    home_.write("one.csv", "just one line\n");
    home_.write("people.csv", "a,b\nc,d\n");
    home_.write("all.FLT", "\r\n");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {"no source", {}, 2, "name one file to import"},
        {"an unknown option", {"--nope", "x.csv"}, 2, "--nope is no argument of import"},
        {"a scope", {"--scope", "filter:all.FLT", "people.csv"}, 2, "it takes no --scope"},
        {"a missing source", {"missing.csv"}, 1, "missing.csv does not exist"},
        {"a one-line file", {"one.csv"}, 1, "Unable to import from this file"},
        {"a bad encoding", {"people.csv", "--encoding", "latin9"}, 2, "--encoding is auto, utf-8 or cp1252"},
        {"a map to no field", {"people.csv", "--map", "1=MEMO"}, 2, "no field MEMO can take imported values"},
        {"a map from no column", {"people.csv", "--map", "9=LNAME"}, 2, "no column 9"},
        {"the table itself", {"DATA/add0001.DBF"}, 1, "Cannot import a file to itself"},
        {"a missing table", {"people.csv", "--table", "nothere.dbf"}, 1, "nothere.dbf"},
    };
    for (const Case& c : cases) {
        const Finished r = import(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.name;
        EXPECT_TRUE(r.err.contains(c.says)) << c.name << ": " << r.err.toStdString();
    }
    EXPECT_EQ(column(table(), "LNAME"), QStringList());
}

TEST_F(BatchCommandsTest, ExportsTheFilteredRecordsInTheOrderAsked) {
    Finished r = exportTo({"empty.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No active records for current filter. Nothing to copy")) << r.err.toStdString();

    home_.write("people.csv", "Last Name,First Name,State\nYoung,Ann,OR\nAdams,Bo,TX\nMoss,Cy,OR\n");
    ASSERT_EQ(import({"people.csv"}).exitCode, 0);
    FilterCriteria oregon;
    oregon.texts[8] = "OR";
    home_.write("oregon.FLT", filterFileText(oregon));

    r = exportTo({"--scope", "filter:oregon.FLT", "--order", "First Name", "or.csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("Copied 2 records to " + home_.file("or.csv") + "\n")) << r.err.toStdString();
    EXPECT_TRUE(home_.read("or.csv").startsWith("\"\",\"Ann\",\"\",\"Young\""));

    r = exportTo({"or.csv"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("already exists; add --overwrite")) << r.err.toStdString();
    r = exportTo({"--overwrite", "--header", "or.csv"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(home_.read("or.csv").count("\r\n"), 4);

    r = exportTo({"ALL.DBF"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(column(home_.file("ALL.DBF"), "LNAME"), QStringList({"Adams", "Moss", "Young"}));

    struct Case {
        QStringList args;
        int status;
        const char* says;
    } refused[] = {
        {{"--order", "Shoe Size", "x.csv"}, 2, "no sort order is called Shoe Size"},
        {{"x.txt", "y.txt"}, 2, "name one file to write"},
        {{"DATA/add0001.DBF"}, 1, "Cannot copy a file to itself!"},
        {{"--table", "add0001.DBF", "DATA/ADD0001.dbf"}, 1, "Cannot copy a file to itself!"},
    };
    for (const Case& c : refused) {
        r = exportTo(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

TEST_F(BatchCommandsTest, RecognisesTheEarlierVersionsTables) {
    home_.write("people.csv", "Last Name,First Name\nLee,Ann\n");
    ASSERT_EQ(import({"people.csv"}).exitCode, 0);
    // A copy of an address table has every field a 2.x table has.
    ASSERT_EQ(exportTo({"COPY.DBF"}).exitCode, 0);
    const Finished r = import({"COPY.DBF"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Import Qorvel 2.x DBF"));
    EXPECT_EQ(column(table(), "FNAME"), QStringList({"Ann", "Ann"}));
}
