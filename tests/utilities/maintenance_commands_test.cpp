// The entries the main window's commands call: which window each opens, under which
// condition, and the state/ZIP table's precondition.
#include "utilities/maintenance_commands.h"

#include "data/supplied/supplied_tables.h"

#include "lent_main_table.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(MaintenanceCommandsTest, EachOpensItsWindowUnderItsCondition) {
    TempHome home;
    ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
    const QString path = home.file("DATA/ADD0001.DBF");
    makeAddressTable(path, {{{"LNAME", "Smith"}, {"CITY", "Boston"}}, {{"LNAME", "Jones"}, {"CITY", "Salem"}}});
    LentMainTable main(path);
    main.model.criteria().texts[7] = "boston";
    main.model.ApplyFilter();
    const QString filter = main.model.filterExpression();
    LentAddressList lent = main.lend();

    const struct {
        std::function<void()> run;
        const char *windowClass, *caption;
        QString condition;  // in force while the window is open
    } cases[] = {
        {[&] { RunDupCheck(lent, nullptr); }, "qorvel::TDupCheck", "Check and Repair Duplicates", "!ISDEL"},
        {[&] { RunStateZipCheck(lent, nullptr); }, "qorvel::TStateZipCheck", "Check State and Zip  Codes", "!ISDEL"},
        {[&] { RunConvertCase(lent, nullptr); }, "qorvel::TConvertToUpper", "Convert Case", filter + ".and. !ISDEL"},
        {[&] { RunSearchAndReplace(lent, nullptr); }, "qorvel::TSearchAndReplace", "Search and Replace", filter},
        {[&] { RunDeleteRecords(lent, nullptr); }, "qorvel::TDeleteRecords", "Delete Records", filter},
        {[&] { RunPhoneDialer("555-1234", nullptr); }, "qorvel::TQVDialer", "Dial Phone Number",
         filter + ".and. !ISDEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        main.model.ApplyFilter();
        ScriptedDialogService dialogs;
        QString condition;
        dialogs.windows = {[&](QDialog&) {
            condition = main.model.TableQVW().query();
            return false;
        }};
        c.run();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "window");
        EXPECT_EQ(dialogs.shown[0].text, c.windowClass);
        EXPECT_EQ(dialogs.shown[0].title, c.caption);
        EXPECT_EQ(condition, c.condition);
    }
    EXPECT_FALSE(QFile::exists(home.file("_chkdup.idx")));

    // Without its state/ZIP table the check does not open.
    ScriptedDialogService dialogs;
    QFile::remove(home.file("sysdata/CSZ.DBF"));
    RunStateZipCheck(lent, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "The file CSZ.DBF has been removed from the SYSDATA directory. Unable to continue.");
}

}  // namespace
