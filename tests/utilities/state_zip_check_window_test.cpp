// "Check State and Zip  Codes", opened from the main window's Utilities menu, against
// the supplied state/ZIP table: the check, its result grid, editing the state/ZIP
// table and the messages when that table is unreadable.
#include "utilities/found_records_panel.h"
#include "utilities/record_grid.h"
#include "utilities/state_zip_check_window.h"

#include "data/supplied/supplied_tables.h"

#include "launching_main.h"
#include "maintenance_tables.h"
#include "shots.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

class StateZipCheckWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, {
                                   {{"LNAME", "Young"}, {"STATE", "MA"}, {"ZIP", "03101"}},
                                   {{"LNAME", "Adams"}, {"STATE", "MA"}, {"ZIP", "02134-1234"}},
                                   {{"LNAME", "Brown"}, {"STATE", "ma"}, {"ZIP", "02134"}},
                                   {{"LNAME", "Carter"}, {"STATE", ""}, {"ZIP", "10001"}},
                                   {{"LNAME", "Dubois"}, {"STATE", "QC"}, {"ZIP", "H2X 1Y4"}},
                                   {{"LNAME", "Evans"}, {"STATE", "NY"}, {"ZIP", "02134"}},
                               });
        main = std::make_unique<LaunchingMain>(home, path);
    }
    // Opens the window from the menu; script drives it.
    void check(const std::function<void(TStateZipCheck&)>& script) {
        ASSERT_TRUE(main->launch<TStateZipCheck>(dialogs, "Check && Repair &State and Zip Codes", script));
    }
    Dataset& table() { return main->table(); }

    TempHome home;
    QString path;
    std::unique_ptr<LaunchingMain> main;
    ScriptedDialogService dialogs;
};

TEST_F(StateZipCheckWindowTest, ListsTheQuestionableRecordsByName) {
    const int zipBefore = table().fieldIndex("ZIP");
    check([&](TStateZipCheck& w) {
        EXPECT_EQ(w.windowTitle(), "Check State and Zip  Codes");
        w.checkButton()->click();
        EXPECT_EQ(w.countLabel()->text(), "Found 3 records with questionable state or zipcodes");
        ASSERT_TRUE(w.resultPanel()->isVisible());
        DatasetModel* grid = w.grid()->rows();
        QStringList names;
        for (int r = 0; r < grid->rowCount(); ++r)
            names << grid->data(grid->index(r, grid->columnOf("LNAME")), Qt::DisplayRole).toString();
        EXPECT_EQ(names, (QStringList{"Brown", "Evans", "Young"}));
        // What is questioned stands beside the name while the window is open.
        EXPECT_EQ(grid->fieldAt(grid->columnOf("FNAME") + 2), "STATE");
        saveShot(&w, "results");

        // Correcting a record in the grid keeps it listed until the window closes.
        ASSERT_TRUE(grid->setData(grid->index(0, grid->columnOf("STATE")), "MA", Qt::EditRole));
        buttonCaptioned(w, "&Save")->click();
        EXPECT_EQ(table().text("STATE"), "MA");
        EXPECT_EQ(grid->data(grid->index(0, grid->columnOf("STATE")), Qt::DisplayRole).toString(), "MA");
        EXPECT_EQ(grid->rowCount(), 3);

        dialogs.answers = {true};
        dialogs.windows = {runTagging};
        w.resultPanel()->TagAllClick();
        EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].text,
                  "Tag all records with questionable state or zipcodes?");
        EXPECT_TRUE(main->tagged(1) && main->tagged(3) && main->tagged(6));
        EXPECT_FALSE(main->tagged(2) || main->tagged(4) || main->tagged(5));
    });
    EXPECT_FALSE(QFile::exists(home.file("DATA/_chksz.idx")));
    EXPECT_EQ(table().table()->orderCount(), 26);
    EXPECT_EQ(table().orderName(), "LNAME");
    EXPECT_EQ(table().fieldIndex("ZIP"), zipBefore);
}

TEST_F(StateZipCheckWindowTest, BlankEntriesWhenTicked) {
    check([&](TStateZipCheck& w) {
        w.includeBlank()->setChecked(true);
        w.checkButton()->click();
        EXPECT_EQ(w.found(), 4);
    });
}

TEST_F(StateZipCheckWindowTest, EditsTheStateFile) {
    check([&](TStateZipCheck& w) {
        w.EditStateFileClick();
        ASSERT_TRUE(w.statePanel()->isVisible());
        EXPECT_FALSE(w.setupPanel()->isVisible());
        EXPECT_EQ(w.editStateFileButton()->text(), "Stop Editing");
        DatasetModel* grid = w.stateGrid()->rows();
        EXPECT_EQ(grid->rowCount(), 72);
        EXPECT_EQ(grid->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "State or Province");
        EXPECT_EQ(grid->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Ending Zip/Post");
        saveShot(&w, "state-file");

        // New Hampshire's range made to take in 031xx; the change is saved on stopping.
        int nh = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->data(grid->index(r, 1), Qt::DisplayRole).toString() == "NH")
                nh = r;
        ASSERT_GE(nh, 0);
        ASSERT_TRUE(grid->setData(grid->index(nh, 3), "03999-9999", Qt::EditRole));
        // A state added: its row shows at once, blank, to be filled in.
        buttonCaptioned(w, "&Add")->click();
        const int added = grid->rowOf(w.stateTable().recNo());
        ASSERT_GE(added, 0);
        EXPECT_EQ(grid->rowCount(), 73);
        ASSERT_TRUE(grid->setData(grid->index(added, 0), "Test Land", Qt::EditRole));
        ASSERT_TRUE(grid->setData(grid->index(added, 1), "TL", Qt::EditRole));
        // Another left blank is dropped when editing stops.
        buttonCaptioned(w, "&Add")->click();
        EXPECT_EQ(grid->rowCount(), 74);
        w.EditStateFileClick();
        EXPECT_EQ(w.editStateFileButton()->text(), "Edit State/Province File");
        EXPECT_TRUE(w.setupPanel()->isVisible());
        EXPECT_FALSE(w.stateTable().isOpen());
    });
    EXPECT_EQ(dbfCheck(home.file("sysdata/CSZ.DBF")), "");
    const std::vector<StoredRecord> rows = readAll(home.file("sysdata/CSZ.DBF"));
    ASSERT_EQ(rows.size(), 74u);
    EXPECT_EQ(rows[72]["STATE"], "TL");
    EXPECT_TRUE(rows[73].marked);
    for (const StoredRecord& r : rows) {
        if (r["STATE"] == "NH") {
            EXPECT_EQ(r["HIGH_ZIP"], "03999-9999");
        }
    }
}

TEST_F(StateZipCheckWindowTest, TheStateFileUnreadable) {
    home.write("sysdata/CSZ.DBF", "not a table");
    check([&](TStateZipCheck& w) {
        w.EditStateFileClick();
        EXPECT_EQ(dialogs.lastText(), "Unable to open CSZ.DBF");
        EXPECT_FALSE(w.statePanel()->isVisible());
        w.checkButton()->click();
        EXPECT_EQ(dialogs.lastText(), "Unable to Open or Create CSZ.DBF");
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.setupPanel()->isVisible());
        EXPECT_FALSE(w.resultPanel()->isVisible());
    });
}

}  // namespace
