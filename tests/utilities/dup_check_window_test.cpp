// "Check and Repair Duplicates" opened from the main window's Utilities menu and
// driven as a user would: the check, the result grid and its buttons, and what
// closing leaves behind.
#include "utilities/dup_check_window.h"
#include "utilities/found_records_panel.h"
#include "utilities/record_grid.h"

#include "launching_main.h"
#include "maintenance_tables.h"
#include "shots.h"
#include "temp_home.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

Row person(const char* last, const char* first, const char* street = "1 Elm St") {
    return {{"LNAME", last}, {"FNAME", first}, {"STREET", street}, {"CITY", "Boston"}, {"STATE", "MA"}};
}

class DupCheckWindowTest : public ::testing::Test {
protected:
    void open(const std::vector<Row>& rows) {
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, rows);
        main = std::make_unique<LaunchingMain>(home, path);
    }
    // Opens the window from the menu; script drives it.
    void check(const std::function<void(TDupCheck&)>& script) {
        ASSERT_TRUE(main->launch<TDupCheck>(dialogs, "Check && Repair &Duplicates", script));
    }
    Dataset& table() { return main->table(); }
    int rows(TDupCheck& w) { return w.grid()->rows()->rowCount(); }

    TempHome home;
    QString path;
    std::unique_ptr<LaunchingMain> main;
    ScriptedDialogService dialogs;
};

TEST_F(DupCheckWindowTest, ListsTheDuplicatesForDeletingEditingAndTagging) {
    open({person("Brown", "John"), person("Adams", "Zoe"), person("BROWN", "JOHN"), person("Brown", "John"),
          person("Carter", "Amy")});
    check([&](TDupCheck& w) {
        EXPECT_FALSE(w.streetChars()->isVisible());
        w.kindButton(DupCheckKind::Street)->setChecked(true);
        EXPECT_TRUE(w.streetChars()->isVisible());
        w.kindButton(DupCheckKind::LastFirst)->setChecked(true);
        w.checkButton()->click();
        EXPECT_EQ(w.countLabel()->text(), "Found 2 possible duplicates");
        ASSERT_TRUE(w.resultPanel()->isVisible());
        EXPECT_FALSE(w.checkButton()->isVisible());
        ASSERT_EQ(rows(w), 2);
        saveShot(&w, "results");

        // Tag All tags exactly the reported records.
        dialogs.answers = {true};
        dialogs.windows = {runTagging};
        w.resultPanel()->TagAllClick();
        EXPECT_EQ(dialogs.shown.back().text, "qorvel::TTagAllRecords");
        EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].title, "TAG ALL");
        EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].text, "Tag all possible duplicates?");
        EXPECT_EQ((std::vector<bool>{main->tagged(1), main->tagged(2), main->tagged(3), main->tagged(4),
                                     main->tagged(5)}),
                  (std::vector<bool>{false, false, true, true, false}));
        EXPECT_EQ(rows(w), 2);

        // A double-click in the Tagged column untags the chosen record.
        DatasetModel* grid = w.grid()->rows();
        const int taggedColumn = grid->columnOf("Tagged");
        ASSERT_GE(taggedColumn, 0);
        w.grid()->setCurrentIndex(grid->index(0, taggedColumn));
        const uint32_t first = table().recNo();
        emit w.grid()->fieldDoubleClicked("Tagged");
        EXPECT_FALSE(main->tagged(first));
        EXPECT_EQ(grid->data(grid->index(0, taggedColumn), Qt::DisplayRole).toString(), "No");

        // Editing a field in the grid, then Save.
        const int lastColumn = grid->columnOf("LNAME");
        ASSERT_TRUE(grid->setData(grid->index(0, lastColumn), "Browne", Qt::EditRole));
        EXPECT_TRUE(table().isEditing());
        EXPECT_EQ(grid->data(grid->index(0, lastColumn), Qt::DisplayRole).toString(), "Browne");
        buttonCaptioned(w, "S&ave")->click();
        EXPECT_FALSE(table().isEditing());
        EXPECT_EQ(QString::fromStdString(table().table()->stringAt(first, table().table()->fieldIndex("LNAME"))),
                  "Browne");

        // Delete, after asking: the record leaves the list and the table.
        dialogs.answers = {true};
        w.DeleteClick();
        EXPECT_EQ(dialogs.shown.back().text, "Delete this record?");
        EXPECT_EQ(rows(w), 1);
        EXPECT_TRUE(table().table()->deletedAt(first));

        w.okButton()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(QFile::exists(home.file("_chkdup.idx")));
    // Back in the main window: its order, and the deleted record gone from view.
    EXPECT_EQ(table().orderName(), "LNAME");
    EXPECT_EQ(table().recordCount(), 4u);
    main->w.list().close();
    EXPECT_EQ(dbfCheck(path), "");
}

TEST_F(DupCheckWindowTest, StreetCheckShowsTheStreetBesideTheName) {
    open({person("A", "", "123 Main Street"), person("B", "", "123 Main St."), person("C", "", "9 Oak Rd")});
    const int streetBefore = table().fieldIndex("STREET");
    check([&](TDupCheck& w) {
        w.kindButton(DupCheckKind::Street)->setChecked(true);
        w.streetChars()->setValue(10);
        w.checkButton()->click();
        EXPECT_EQ(w.found(), 1);
        EXPECT_EQ(w.grid()->rows()->fieldAt(1), "STREET");
        saveShot(&w, "street");
    });
    EXPECT_EQ(table().fieldIndex("STREET"), streetBefore);
}

TEST_F(DupCheckWindowTest, NothingFoundKeepsTheGridHidden) {
    open({person("Adams", "Zoe"), person("Brown", "John")});
    check([&](TDupCheck& w) {
        w.checkButton()->click();
        EXPECT_EQ(w.countLabel()->text(), "Found 0 possible duplicates");
        EXPECT_FALSE(w.resultPanel()->isVisible());
        EXPECT_TRUE(w.okButton()->isVisible());
    });
}

TEST_F(DupCheckWindowTest, CancelStopsTheCheckAndClosingWaitsForIt) {
    open(std::vector<Row>(3000, person("Brown", "John")));
    check([&](TDupCheck& w) {
        bool closedWhileRunning = true;
        // At the first chance the running check gives: try to close; at the next one
        // (the display is refreshed every few milliseconds), cancel.
        QTimer::singleShot(0, &w, [&] {
            w.reject();
            closedWhileRunning = !w.isVisible();
            EXPECT_TRUE(w.cancelButton()->isVisible());
            EXPECT_FALSE(w.okButton()->isVisible());
            QThread::msleep(60);
            QTimer::singleShot(0, &w, [&] {
                dialogs.answers = {true};
                w.cancelButton()->click();
            });
        });
        w.checkButton()->click();
        EXPECT_FALSE(closedWhileRunning);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, "Cancel operation?");
        EXPECT_EQ(w.found(), 1);  // the second record, the one in hand when the cancel came
        EXPECT_EQ(rows(w), w.found());
        EXPECT_FALSE(w.running());
    });
}

}  // namespace
