// The launching protocol on the address list, without a window: every command's
// preconditions with their messages, what it hands over, and what comes back after
// the run, also when the launched window fails.
#include "data/address_list.h"
#include "data/borrowed_table.h"
#include "data/record_scope.h"

#include "address_fixture.h"
#include "fake_printer_system.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace qorvel;
using C = LaunchCommand;
using Refusal = BorrowedTable::Refusal;

namespace {

// In ZIP order: Johnson 01101, Smith 02134, Jones (Mary) 02140, Adams 60601, Jones (Bob) 97201.
const std::vector<FixturePerson> kPeople = {
    {"Smith", "John", nullptr, nullptr, "Boston", "MA", "02134"},
    {"Jones", "Mary", nullptr, nullptr, "Boston", "MA", "02140"},
    {"Johnson", "Al", nullptr, nullptr, "Springfield", "MA", "01101"},
    {"Jones", "Bob", nullptr, nullptr, "Portland", "OR", "97201"},
    {"Adams", "Zoe", nullptr, nullptr, "Chicago", "IL", "60601"},
    {"Gone", "Gus", nullptr, nullptr, "Boston", "MA", "02135", nullptr, nullptr, nullptr, true},
};
constexpr uint32_t kSmith = 1, kMary = 2, kJohnson = 3, kAdams = 5;

class BorrowedTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = makeAddressTable(home, "ADD0001", kPeople);
        ASSERT_TRUE(list.OpenQVWDBF(path));
        // The user's state: the Zip order, the Massachusetts filter, Mary current.
        list.SetOrderTo("Zip");
        list.criteria().texts[8] = "MA";
        ASSERT_EQ(*list.ApplyFilter(), 3);
        ASSERT_TRUE(t().goToRecord(kMary));
        filterCondition = t().query();
    }
    Dataset& t() { return list.dataset(); }
    QString current() { return t().text("LNAME") + " " + t().text("FNAME"); }

    TempHome home;
    QString path;
    AddressList list;
    FakePrinterSystem printers;
    QString filterCondition;
};

TEST_F(BorrowedTableTest, PreconditionsRefuseWithTheirMessages) {
    const QString noTable = "You need to have a database file open first";
    const QString noPrinters = "There are no installed printers.\nUnable to perform printer related operations";
    const QString noDefault = "There is no default printer selected.\nUnable to perform printer related operations";
    enum class Setup { NoTable, NoRecords, Editing, NoPrinters, NoDefaultPrinter, NoStateZipTable };
    struct Case {
        C command;
        Setup setup;
        Refusal refusal;
        QString message;
    } cases[] = {
        {C::Labels, Setup::NoTable, Refusal::NoTable, ""},
        {C::ConvertCase, Setup::NoTable, Refusal::NoTable, ""},
        {C::RebuildIndexes, Setup::NoTable, Refusal::NoTable, noTable},
        {C::AsciiImport, Setup::NoTable, Refusal::NoTable, noTable},
        {C::DbfImport, Setup::NoTable, Refusal::NoTable, noTable},
        {C::Import1xDbf, Setup::NoTable, Refusal::NoTable, noTable},
        {C::Import2xDbf, Setup::NoTable, Refusal::NoTable, noTable},
        {C::Reports, Setup::NoRecords, Refusal::NoRecords, ""},
        {C::Envelopes, Setup::NoRecords, Refusal::NoRecords, ""},
        {C::Export, Setup::NoRecords, Refusal::NoRecords, "No active records for current filter. Nothing to copy"},
        {C::Labels, Setup::Editing, Refusal::EditPending, ""},
        {C::DeleteRecords, Setup::Editing, Refusal::EditPending, ""},
        {C::Labels, Setup::NoPrinters, Refusal::NoPrinter, noPrinters},
        {C::CurrentRecord, Setup::NoPrinters, Refusal::NoPrinter, noPrinters},
        {C::Letters, Setup::NoDefaultPrinter, Refusal::NoPrinter, noDefault},
        {C::ZipCounts, Setup::NoDefaultPrinter, Refusal::NoPrinter, noDefault},
        {C::StateZipCheck, Setup::NoStateZipTable, Refusal::FileMissing,
         "The file CSZ.DBF has been removed from the SYSDATA directory. Unable to continue."},
    };
    const QString empty = makeAddressTable(home, "EMPTY", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        SCOPED_TRACE(int(c.setup));
        FakePrinterSystem fake;
        AddressList other;
        AddressList& l = c.setup == Setup::NoTable || c.setup == Setup::NoRecords ? other : list;
        if (c.setup == Setup::NoRecords) {
            ASSERT_TRUE(other.OpenQVWDBF(empty));
        }
        if (c.setup == Setup::Editing) {
            ASSERT_TRUE(t().edit());
        }
        if (c.setup == Setup::NoPrinters)
            fake.count = 0;
        if (c.setup == Setup::NoDefaultPrinter)
            fake.ready = false;
        {
            BorrowedTable borrowed(l, c.command, fake);
            EXPECT_FALSE(borrowed);
            EXPECT_EQ(borrowed.refusal(), c.refusal);
            EXPECT_EQ(borrowed.status().message(), c.message);
            // Refused, nothing was handed over.
            EXPECT_TRUE(l.buttonUpdating());
            EXPECT_FALSE(l.dataset().controlsDisabled());
        }
        EXPECT_TRUE(fake.calls.isEmpty()) << fake.calls.join(", ").toStdString();
        t().cancel();
        EXPECT_EQ(t().recNo(), kMary);
    }
    // With its table in place the state and ZIP check runs.
    home.write("sysdata/CSZ.DBF", "present");
    EXPECT_TRUE(BorrowedTable(list, C::StateZipCheck, printers));
}

// Every command borrowed, its window simulated (it moves to Smith in its own order
// and condition and changes the working directory), and the table given back.
TEST_F(BorrowedTableTest, EachCommandHandsOverAndGivesBackAsItsRulesSay) {
    enum class During { Filter, NotDeleted, FilterAlone, NoCondition, ImportTable };
    enum class After { Saved, First, WindowsRecord };
    enum class Condition { Filter, Windows };
    struct Case {
        C command;
        bool frozen;
        During during;
        bool extraFields;
        After record;
        Condition condition;
        QStringList printerCalls;
        bool directoryBack;
        bool dupIndexRemoved = false;
    };
    const QStringList printed = {"select -1", "select 1", "release"};
    const Case cases[] = {
        {C::Labels, true, During::Filter, true, After::Saved, Condition::Filter, printed, false},
        {C::Letters, true, During::Filter, false, After::WindowsRecord, Condition::Windows, {"select -1", "select 1"},
         false},
        {C::Envelopes, false, During::Filter, true, After::WindowsRecord, Condition::Windows, printed, false},
        {C::Reports, true, During::Filter, true, After::Saved, Condition::Filter, printed, false},
        {C::CurrentRecord, false, During::Filter, false, After::WindowsRecord, Condition::Windows, {}, false},
        {C::ZipCounts, true, During::Filter, false, After::WindowsRecord, Condition::Windows, {}, false},
        {C::StateZipCheck, true, During::NotDeleted, false, After::WindowsRecord, Condition::Filter, {}, false},
        {C::DuplicateCheck, true, During::NotDeleted, false, After::WindowsRecord, Condition::Filter, {}, false, true},
        {C::ConvertCase, true, During::Filter, false, After::Saved, Condition::Windows, {}, false},
        {C::DeleteRecords, true, During::FilterAlone, false, After::First, Condition::Filter, {}, false},
        {C::SearchReplace, true, During::FilterAlone, false, After::First, Condition::Filter, {}, false},
        {C::Export, true, During::Filter, false, After::Saved, Condition::Windows, {}, true},
        {C::AsciiImport, false, During::ImportTable, false, After::First, Condition::Filter, {}, true},
        {C::DbfImport, false, During::ImportTable, false, After::First, Condition::Filter, {}, true},
        {C::Import1xDbf, true, During::NoCondition, false, After::WindowsRecord, Condition::Filter, {}, true},
        {C::Import2xDbf, true, During::NoCondition, false, After::WindowsRecord, Condition::Filter, {}, true},
        {C::RebuildIndexes, true, During::Filter, false, After::First, Condition::Filter, {}, false},
        {C::DialPhone1, false, During::Filter, false, After::WindowsRecord, Condition::Windows, {}, false},
    };
    home.write("sysdata/CSZ.DBF", "present");
    const QString directory = QDir::currentPath();
    QTemporaryDir elsewhere;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        home.write("_chkdup.idx", "work file");
        FakePrinterSystem fake;
        {
            BorrowedTable borrowed(list, c.command, fake);
            ASSERT_TRUE(borrowed) << borrowed.status().message().toStdString();
            EXPECT_FALSE(list.buttonUpdating());
            EXPECT_EQ(t().controlsDisabled(), c.frozen);
            EXPECT_EQ(t().field("FullName")->visible, c.extraFields);
            switch (c.during) {
            case During::Filter: EXPECT_EQ(t().query(), filterCondition); break;
            case During::NotDeleted: EXPECT_EQ(t().query(), "!ISDEL"); break;
            case During::FilterAlone: EXPECT_EQ(t().query(), list.filterExpression()); break;
            case During::NoCondition: EXPECT_EQ(t().query(), ""); break;
            case During::ImportTable:
                // The main copy let go; the import has the file alone, labelled as the main one is.
                EXPECT_FALSE(list.isOpen());
                EXPECT_NE(&borrowed.table(), &t());
                EXPECT_TRUE(borrowed.table().isOpen());
                EXPECT_EQ(borrowed.table().fileName(), path);
                EXPECT_EQ(borrowed.table().field("LNAME")->displayLabel, "Last Name");
                break;
            }
            Dataset& w = borrowed.table();
            w.setQuery("!ISDEL");
            w.setOrderByName("FNAME");
            ASSERT_TRUE(w.goToRecord(kSmith));
            QDir::setCurrent(elsewhere.path());
        }
        EXPECT_TRUE(list.buttonUpdating());
        EXPECT_FALSE(t().controlsDisabled());
        EXPECT_FALSE(t().field("FullName")->visible);
        // The order is the user's again (after an import, the one every opening takes).
        EXPECT_EQ(list.currentTag(), c.during == During::ImportTable ? "LNAME" : "ZIP");
        EXPECT_EQ(t().orderName(), list.currentTag());
        EXPECT_EQ(t().query(), c.condition == Condition::Filter ? filterCondition : "!ISDEL");
        EXPECT_TRUE(list.filterSet());
        // Johnson comes first in the Zip order and in the Last Name order alike.
        const uint32_t expected = c.record == After::Saved ? kMary : c.record == After::First ? kJohnson : kSmith;
        EXPECT_EQ(t().recNo(), expected);
        EXPECT_EQ(fake.calls, c.printerCalls);
        EXPECT_EQ(QDir::currentPath() == directory, c.directoryBack);
        EXPECT_EQ(!QFile::exists(home.file("_chkdup.idx")), c.dupIndexRemoved);
        // Back to the user's state for the next command.
        QDir::setCurrent(directory);
        list.SetOrderTo("Zip");
        ASSERT_EQ(*list.ApplyFilter(), 3);
        ASSERT_TRUE(t().goToRecord(kMary));
    }
}

TEST_F(BorrowedTableTest, AFailingWindowStillGivesTheTableBack) {
    // The window throws half-way: everything comes back as after a normal run.
    try {
        BorrowedTable borrowed(list, C::Labels, printers);
        ASSERT_TRUE(borrowed);
        t().setQuery("!ISDEL");
        t().goToRecord(kAdams);
        throw std::runtime_error("the window could not open its label table");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(list.buttonUpdating());
    EXPECT_FALSE(t().controlsDisabled());
    EXPECT_EQ(t().query(), filterCondition);
    EXPECT_EQ(t().recNo(), kMary);
    EXPECT_EQ(printers.calls, QStringList({"select -1", "select 1", "release"}));

    // An import whose file cannot be had alone: refused with its message; the main
    // table is opened again when it can be.
    const QString away = path + ".away";
    ASSERT_TRUE(QFile::rename(path, away));
    {
        BorrowedTable borrowed(list, C::AsciiImport, printers);
        EXPECT_FALSE(borrowed);
        EXPECT_EQ(borrowed.refusal(), Refusal::CannotOpen);
        EXPECT_EQ(borrowed.status().message(), "Unknown error. Unable to do ASCII import at this time");
        ASSERT_TRUE(QFile::rename(away, path));
        EXPECT_TRUE(borrowed.giveBack());
    }
    EXPECT_TRUE(list.isOpen());
    EXPECT_TRUE(list.buttonUpdating());
    EXPECT_EQ(current(), "Johnson Al");
}

TEST_F(BorrowedTableTest, TheRememberedPrinterComesBackOnlyWhenItStillExists) {
    printers.selected = 1;
    {
        BorrowedTable borrowed(list, C::Letters, printers);
        printers.count = 1;  // the printer went away meanwhile
    }
    EXPECT_EQ(printers.calls, QStringList({"select -1"}));
    EXPECT_EQ(printers.selected, 0);
}

// Printing labels from a record with "Start from current record": the walk starts
// there, and afterwards the list is back on it with its filter and order.
TEST_F(BorrowedTableTest, PrintingFromTheCurrentRecordComesBackToIt) {
    ASSERT_TRUE(t().goToRecord(kSmith));
    QStringList printed;
    {
        BorrowedTable borrowed(list, C::Labels, printers);
        const RecordScope scope{RecordScope::Choice::MatchingFilter, true};
        const Result<int> walked = forEachInScope(borrowed.list(), scope, [&](int) {
            printed << current();
            return true;
        });
        ASSERT_TRUE(walked);
        EXPECT_EQ(*walked, 2);
    }
    EXPECT_EQ(printed, QStringList({"Smith John", "Jones Mary"}));
    EXPECT_EQ(t().recNo(), kSmith);
    EXPECT_EQ(t().query(), filterCondition);
    EXPECT_EQ(t().orderName(), "ZIP");
}

}  // namespace
