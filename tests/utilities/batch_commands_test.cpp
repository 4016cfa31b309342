#include "utilities/batch_commands.h"

#include "data/address_table.h"
#include "data/filter_criteria.h"
#include "qstring_printer.h"
#include "temp_home.h"

#include <QTextStream>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

struct Outcome {
    int status;
    QString out, err;
};

Outcome import(const QStringList& args) {
    Outcome r;
    QTextStream out(&r.out), err(&r.err);
    r.status = runImportCommand(args, out, err);
    return r;
}

Outcome exportTo(const QStringList& args) {
    Outcome r;
    QTextStream out(&r.out), err(&r.err);
    r.status = runExportCommand(args, out, err);
    return r;
}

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
    TempHome home_;
    QString table() const { return home_.file("DATA/add0001.DBF"); }
};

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
        QStringList args;
        for (const QString& a : c.args)
            args << (a.endsWith(".csv") ? home_.file(a) : a);
        const Outcome r = import(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(column(table(), "LNAME"), c.lastNames) << c.name;
    }
    EXPECT_EQ(column(table(), "CITY"), QStringList({"Salem", "Bend", "", "", "Hood River", "Eugene", "", ""}));
    EXPECT_EQ(import({home_.file("people.csv")}).out, "Import complete. Imported 2 records.\n");
}

TEST_F(BatchCommandsTest, RefusesWhatItCannotDo) {
    home_.write("one.csv", "just one line\n");
    home_.write("people.csv", "a,b\nc,d\n");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {"no source", {}, 2, "name one file to import"},
        {"an unknown option", {"--nope", "x.csv"}, 2, "Unknown option --nope"},
        {"a missing source", {"missing.csv"}, 1, "does not exist"},
        {"a one-line file", {"one.csv"}, 1, "Unable to import from this file"},
        {"a bad encoding", {"people.csv", "--encoding", "latin9"}, 2, "--encoding is auto, utf-8 or cp1252"},
        {"a map to no field", {"people.csv", "--map", "1=MEMO"}, 2, "no field MEMO can take imported values"},
        {"a map from no column", {"people.csv", "--map", "9=LNAME"}, 2, "no column 9"},
        {"the table itself", {"DATA/add0001.DBF"}, 1, "Cannot import a file to itself"},
        {"a missing table", {"people.csv", "--table", "nothere.dbf"}, 1, "does not exist"},
    };
    (void)startupAddressTable();  // creates the table
    for (const Case& c : cases) {
        QStringList args;
        for (const QString& a : c.args)
            args << (a.endsWith(".csv") || a.endsWith(".DBF") ? home_.file(a) : a);
        const Outcome r = import(args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.err.contains(c.says)) << c.name << ": " << r.err.toStdString();
    }
}

TEST_F(BatchCommandsTest, ExportsTheFilteredRecordsInTheOrderAsked) {
    home_.write("people.csv", "Last Name,First Name,State\nYoung,Ann,OR\nAdams,Bo,TX\nMoss,Cy,OR\n");
    ASSERT_EQ(import({home_.file("people.csv")}).status, 0);
    FilterCriteria oregon;
    oregon.texts[8] = "OR";
    home_.write("oregon.FLT", filterFileText(oregon));

    Outcome r = exportTo({"--scope", "filter:" + home_.file("oregon.FLT"), "--order", "First Name", home_.file("or.csv")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Copied 2 records to " + home_.file("or.csv") + "\n");
    EXPECT_TRUE(home_.read("or.csv").startsWith("\"\",\"Ann\",\"\",\"Young\""));

    r = exportTo({home_.file("or.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("already exists; add --overwrite")) << r.err.toStdString();
    r = exportTo({"--overwrite", "--header", home_.file("or.csv")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(home_.read("or.csv").count("\r\n"), 4);

    r = exportTo({home_.file("ALL.DBF")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(column(home_.file("ALL.DBF"), "LNAME"), QStringList({"Adams", "Moss", "Young"}));

    FilterCriteria nobody;
    nobody.texts[8] = "NY";
    home_.write("ny.FLT", filterFileText(nobody));
    home_.write("binary.FLT", QByteArray("\0\1\2\3", 4));
    struct Case {
        QStringList args;
        int status;
        const char* says;
    } refused[] = {
        {{"--scope", "filter:" + home_.file("ny.FLT"), home_.file("ny.csv")}, 1, "No active records for current filter. Nothing to copy"},
        {{"--scope", "some", home_.file("x.csv")}, 2, "--scope is all or filter:FILE.FLT"},
        {{"--scope", "filter:" + home_.file("binary.FLT"), home_.file("x.csv")}, 1, "is not a filter file"},
        {{"--order", "Shoe Size", home_.file("x.csv")}, 2, "no sort order is called Shoe Size"},
        {{table()}, 1, "Cannot copy a file to itself!"},
    };
    for (const Case& c : refused) {
        r = exportTo(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

TEST_F(BatchCommandsTest, RecognisesTheEarlierVersionsTables) {
    home_.write("people.csv", "Last Name,First Name\nLee,Ann\n");
    ASSERT_EQ(import({home_.file("people.csv")}).status, 0);
    // A copy of an address table has every field a 2.x table has.
    ASSERT_EQ(exportTo({home_.file("COPY.DBF")}).status, 0);
    const Outcome r = import({home_.file("COPY.DBF")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Import Qorvel 2.x DBF"));
    EXPECT_EQ(column(table(), "FNAME"), QStringList({"Ann", "Ann"}));
}
