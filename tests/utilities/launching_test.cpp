// The Utilities menu and the Dial buttons of the main window: each opens its window
// on the open table under the condition its run needs, and the main window gets its
// filter, order and record back afterwards, as each command's rules say.
#include "utilities/bulk_edit_case_window.h"
#include "utilities/bulk_edit_delete_window.h"
#include "utilities/bulk_edit_replace_window.h"
#include "utilities/dup_check_window.h"
#include "utilities/phone_dialer_window.h"
#include "utilities/state_zip_check_window.h"

#include "data/supplied/supplied_tables.h"
#include "ui/help_window.h"

#include "launching_main.h"
#include "maintenance_tables.h"
#include "modal_closer.h"
#include "temp_home.h"
#include "whats_this.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

class LaunchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
        const QString path = home.file("DATA/ADD0001.DBF");
        // In Last Name order: Adams, Brown, Carter (soft-deleted), Smith.
        makeAddressTable(path, {
                                   {{"LNAME", "Smith"}, {"CITY", "Boston"}, {"PHONE", "555-1234"}},
                                   {{"LNAME", "Brown"}, {"CITY", "Boston"}, {"PHONE2", "555-9876"}},
                                   {{"LNAME", "Adams"}, {"CITY", "Salem"}},
                                   {{"LNAME", "Carter"}, {"CITY", "Boston"}, {"ISDEL", "T"}},
                               });
        main = std::make_unique<LaunchingMain>(home, path);
    }

    TempHome home;
    std::unique_ptr<LaunchingMain> main;
    ScriptedDialogService dialogs;
};

// What one command's window met, and what the main window was left with.
struct Seen {
    QString caption, condition;
    bool frozen = false;
};

TEST_F(LaunchingTest, EachCommandRunsUnderItsConditionAndGivesTheTableBack) {
    main->filterOnCity("boston");
    const QString filter = main->w.list().filterExpression();
    const QString filterCondition = main->w.list().filterCondition();
    enum class After { FilterAgain, ConditionBack, RecordBack, FirstRecord, Untouched };
    const struct {
        const char* command;  // menu caption, or the name of a button
        std::function<bool(std::function<void(QDialog&)>)> launch;
        const char* caption;
        QString condition;  // while the window is open
        bool frozen;
        After after;
    } cases[] = {
        {"Check && Repair &Duplicates",
         [&](auto s) { return main->launch<TDupCheck>(dialogs, "Check && Repair &Duplicates", s); },
         "Check and Repair Duplicates", "!ISDEL", true, After::FilterAgain},
        {"Check && Repair &State and Zip Codes",
         [&](auto s) { return main->launch<TStateZipCheck>(dialogs, "Check && Repair &State and Zip Codes", s); },
         "Check State and Zip  Codes", "!ISDEL", true, After::ConditionBack},
        {"Con&vert Case", [&](auto s) { return main->launch<TConvertToUpper>(dialogs, "Con&vert Case", s); },
         "Convert Case", filterCondition, true, After::RecordBack},
        {"&Search && Replace Field Values",
         [&](auto s) { return main->launch<TSearchAndReplace>(dialogs, "&Search && Replace Field Values", s); },
         "Search and Replace", filter, true, After::FirstRecord},
        {"Delete &Records", [&](auto s) { return main->launch<TDeleteRecords>(dialogs, "Delete &Records", s); },
         "Delete Records", filter, true, After::FirstRecord},
        {"DialPhone1", [&](auto s) { return main->launch<TQVDialer>(dialogs, "DialPhone1", s); },
         "Dial Phone Number", filterCondition, false, After::Untouched},
    };
    Dataset& t = main->table();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Begun on Smith, the second record the filter shows in Last Name order.
        ASSERT_TRUE(t.last());
        const uint32_t begun = t.recNo();
        // A file a crashed check left behind.
        home.write("_chkdup.idx", "left over");
        Seen seen;
        const bool opened = c.launch([&](QDialog& w) {
            seen = {w.windowTitle(), t.query(), t.controlsDisabled()};
            // The window moves about and changes the order, as a check does.
            t.setOrderByName("ZIP");
            t.setQuery({});
            t.first();
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.condition, c.condition);
        EXPECT_EQ(seen.frozen, c.frozen);

        EXPECT_FALSE(t.controlsDisabled());
        EXPECT_TRUE(main->w.list().buttonUpdating());
        EXPECT_EQ(t.orderName(), "LNAME");
        EXPECT_EQ(QFile::exists(home.file("_chkdup.idx")), c.after != After::FilterAgain);
        switch (c.after) {
        case After::FilterAgain:
        case After::FirstRecord:
        case After::ConditionBack:
            EXPECT_EQ(t.query(), filterCondition);
            break;
        case After::RecordBack:
        case After::Untouched:
            // The condition is the window's business here; these leave it alone.
            t.setQuery(filterCondition);
            break;
        }
        if (c.after == After::FirstRecord) {
            EXPECT_EQ(t.text("LNAME"), "Brown");
        }
        if (c.after == After::RecordBack) {
            EXPECT_EQ(t.recNo(), begun);
        }
    }
}

TEST_F(LaunchingTest, TheDialButtonsTakeTheirOwnNumber) {
    const struct {
        const char* button;
        const char* person;
        const char* number;
    } cases[] = {
        {"DialPhone1", "Smith", "555-1234"},
        {"DialPhone2", "Brown", "555-9876"},
        {"DialPhone1", "Brown", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.person);
        ASSERT_TRUE(main->w.list().search("Last Name", c.person));
        QString number = "not shown";
        EXPECT_TRUE(main->launch<TQVDialer>(dialogs, c.button, [&](TQVDialer& w) { number = w.numberBox()->text(); }));
        EXPECT_EQ(number, c.number);
    }
}

TEST_F(LaunchingTest, EveryWindowExplainsItsControlsAndOpensItsOwnHelp) {
    const struct {
        const char* command;
        const char* window;
        int topic;
    } cases[] = {
        {"Check && Repair &Duplicates", "qorvel::TDupCheck", 1044},
        {"Check && Repair &State and Zip Codes", "qorvel::TStateZipCheck", 1043},
        {"Con&vert Case", "qorvel::TConvertToUpper", 1045},
        {"&Search && Replace Field Values", "qorvel::TSearchAndReplace", 1003},
        {"Delete &Records", "qorvel::TDeleteRecords", 1046},
        {"DialPhone1", "qorvel::TQVDialer", 1047},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QString window;
        QStringList missing;
        int topic = 0;
        ASSERT_TRUE(main->launch<QDialog>(dialogs, c.command, [&](QDialog& w) {
            window = w.metaObject()->className();
            // Hidden panels (results, the state table) count too.
            missing = withoutWhatsThis(&w);
            ModalCloser closer([&](QDialog* d) {
                if (auto* h = qobject_cast<THelpWindow*>(d)) {
                    topic = h->topic();
                    h->reject();
                }
            });
            QPushButton* help = buttonCaptioned(w, "Help");
            ASSERT_NE(help, nullptr);
            help->click();
        }));
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(missing.join(", ").toStdString(), "");
        EXPECT_EQ(topic, c.topic);
        EXPECT_TRUE(helpTopicExists(c.topic));
    }
}

TEST_F(LaunchingTest, TheStateCheckNeedsItsTable) {
    QFile::remove(home.file("sysdata/CSZ.DBF"));
    EXPECT_FALSE(main->launch<TStateZipCheck>(dialogs, "Check && Repair &State and Zip Codes", [](auto&) {}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "The file CSZ.DBF has been removed from the SYSDATA directory. Unable to continue.");
    EXPECT_FALSE(main->table().controlsDisabled());
}

}  // namespace
