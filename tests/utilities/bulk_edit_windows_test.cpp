// "Convert Case", "Search and Replace" and "Delete Records" opened from the main
// window's Utilities menu and driven as a user would: their choices, questions and
// final messages, and the main window afterwards.
#include "utilities/bulk_edit_case_window.h"
#include "utilities/bulk_edit_delete_window.h"
#include "utilities/bulk_edit_replace_window.h"

#include "launching_main.h"
#include "maintenance_tables.h"
#include "shots.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

class BulkEditWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = home.file("DATA/ADD0001.DBF");
        makeAddressTable(path, {
                                   {{"LNAME", "smith"}, {"FNAME", "ann"}, {"CITY", "boston"}},
                                   {{"LNAME", "jones"}, {"FNAME", "bob"}, {"CITY", "salem"}},
                                   {{"LNAME", "adams"}, {"FNAME", "cy"}, {"CITY", "boston"}},
                               });
        main = std::make_unique<LaunchingMain>(home, path);
    }
    template <class Window>
    void launch(const char* command, const std::function<void(Window&)>& script) {
        ASSERT_TRUE(main->launch<Window>(dialogs, command, script));
    }
    std::string stored(uint32_t recno, const char* field) {
        const auto* t = main->table().table();
        return t->stringAt(recno, t->fieldIndex(field));
    }

    TempHome home;
    QString path;
    std::unique_ptr<LaunchingMain> main;
    ScriptedDialogService dialogs;
};

constexpr const char* kConvertCase = "Con&vert Case";
constexpr const char* kSearchAndReplace = "&Search && Replace Field Values";
constexpr const char* kDeleteRecords = "Delete &Records";

TEST_F(BulkEditWindowsTest, ConvertCase) {
    ASSERT_TRUE(main->table().goToRecord(2));
    launch<TConvertToUpper>(kConvertCase, [&](TConvertToUpper& w) {
        EXPECT_FALSE(w.scopeButton(CaseScope::MatchingFilter)->isEnabled());
        EXPECT_TRUE(w.scopeButton(CaseScope::CurrentRecord)->isChecked());
        // Nothing ticked.
        w.convertButton()->click();
        EXPECT_EQ(dialogs.lastText(), "No fields checked for conversion");
        // "All" ticks every field and clears them again.
        w.allBox()->click();
        EXPECT_TRUE(w.fieldBox(0)->isChecked() && w.fieldBox(14)->isChecked());
        w.allBox()->click();
        EXPECT_FALSE(w.fieldBox(7)->isChecked());
        w.fieldBox(0)->setChecked(true);  // Last
        w.fieldBox(7)->setChecked(true);  // City
        w.conversionButton(CaseConversion::Capitalized)->setChecked(true);
        w.scopeButton(CaseScope::AllRecords)->setChecked(true);
        saveShot(&w, "choices");
        // No leaves everything as it was.
        dialogs.answers = {false};
        w.convertButton()->click();
        EXPECT_EQ(dialogs.shown.back().title, "Convert");
        EXPECT_EQ(dialogs.shown.back().text, "Convert now? This process cannot be undone..");
        EXPECT_EQ(stored(1, "LNAME"), "smith");
        EXPECT_TRUE(w.isVisible());
        dialogs.answers = {true};
        w.convertButton()->click();
        EXPECT_EQ(w.result().done, 3);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stored(1, "LNAME"), "Smith");
    EXPECT_EQ(stored(3, "CITY"), "Boston");
    EXPECT_EQ(stored(2, "FNAME"), "bob");
    // The main window is back on its record, showing it converted.
    EXPECT_EQ(main->table().recNo(), 2u);
    EXPECT_EQ(main->table().text("LNAME"), "Jones");
}

TEST_F(BulkEditWindowsTest, ConvertCaseOfTheFilterOnly) {
    main->filterOnCity("boston");
    launch<TConvertToUpper>(kConvertCase, [&](TConvertToUpper& w) {
        ASSERT_TRUE(w.scopeButton(CaseScope::MatchingFilter)->isEnabled());
        w.scopeButton(CaseScope::MatchingFilter)->setChecked(true);
        w.fieldBox(0)->setChecked(true);
        dialogs.answers = {true};
        w.convertButton()->click();
    });
    EXPECT_EQ((std::vector<std::string>{stored(1, "LNAME"), stored(2, "LNAME"), stored(3, "LNAME")}),
              (std::vector<std::string>{"SMITH", "jones", "ADAMS"}));
    EXPECT_EQ(main->table().query(), main->w.list().filterCondition());
}

TEST_F(BulkEditWindowsTest, SearchAndReplace) {
    main->filterOnCity("boston");
    launch<TSearchAndReplace>(kSearchAndReplace, [&](TSearchAndReplace& w) {
        EXPECT_TRUE(w.filterButton()->isEnabled());
        // The value boxes take no more than the field holds.
        w.findBox()->setText("abc");
        w.fieldBox()->setCurrentIndex(2);  // Middle Initial, one character
        EXPECT_EQ(w.findBox()->text(), "a");
        w.fieldBox()->setCurrentIndex(7);  // City
        w.findBox()->setText("bos");
        w.containsButton()->setChecked(true);
        w.replacementBox()->setText("Beantown");
        w.filterButton()->setChecked(true);
        saveShot(&w, "choices");
        dialogs.answers = {true};
        w.ReplaceClick();
        ASSERT_GE(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].title, "Replace");
        EXPECT_EQ(dialogs.shown[1].text,
                  "Find records where field City\ncontains: \"bos\" (not case sensitive)\n"
                  "and replace the entire field with \"Beantown\"");
        EXPECT_EQ(dialogs.lastText(), "Replacement done");
        EXPECT_EQ(w.statusLabel()->text(), "Replaced 2 records");
        EXPECT_EQ(w.findChild<QProgressBar*>()->value(), 100);
        saveShot(&w, "done");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stored(1, "CITY"), "Beantown");
    EXPECT_EQ(stored(2, "CITY"), "salem");
    // The filter applied again: the changed records no longer match it.
    EXPECT_EQ(main->table().query(), main->w.list().filterCondition());
}

TEST_F(BulkEditWindowsTest, SearchAndReplaceCountsTheCuts) {
    launch<TSearchAndReplace>(kSearchAndReplace, [&](TSearchAndReplace& w) {
        EXPECT_FALSE(w.filterButton()->isEnabled());
        w.fieldBox()->setCurrentIndex(1);  // First Name, 30 wide
        w.findBox()->setText("b");
        w.containsButton()->setChecked(true);
        w.matchingTextButton()->setChecked(true);
        w.replacementBox()->setText(QString(30, 'x'));
        dialogs.answers = {true};
        w.ReplaceClick();
        EXPECT_EQ(dialogs.lastText(),
                  "Replacement done\nReplaced 1 records; 1 values were too long for the field and were "
                  "cut to its width.");
    });
    EXPECT_EQ(stored(2, "FNAME"), std::string(30, 'x'));
}

TEST_F(BulkEditWindowsTest, DeleteRecords) {
    launch<TDeleteRecords>(kDeleteRecords, [&](TDeleteRecords& w) {
        EXPECT_FALSE(w.scopeButton(DeleteScope::MatchingFilter)->isEnabled());
        EXPECT_FALSE(w.scopeButton(DeleteScope::NotMatchingFilter)->isEnabled());
        dialogs.answers = {false};
        w.deleteButton()->click();
        EXPECT_EQ(dialogs.shown.back().title, "DELETE");
        EXPECT_EQ(dialogs.shown.back().text, "Are you sure?");
    });
    EXPECT_EQ(main->table().table()->recordCount(), 3u);

    main->filterOnCity("boston");
    launch<TDeleteRecords>(kDeleteRecords, [&](TDeleteRecords& w) {
        w.scopeButton(DeleteScope::NotMatchingFilter)->setChecked(true);
        saveShot(&w, "choices");
        dialogs.answers = {true};
        w.deleteButton()->click();
        EXPECT_EQ(w.statusLabel()->text(), "Deleted 1 records");
        EXPECT_EQ(w.findChild<QProgressBar*>()->value(), 100);
        saveShot(&w, "done");
        EXPECT_EQ(dialogs.lastText(),
                  "For optimum space usage, please select\n[Rebuild Indexes] from the File menu");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(main->table().table()->deletedAt(2));
    EXPECT_FALSE(main->table().table()->deletedAt(1));
    // The main window shows the filter's first record.
    EXPECT_EQ(main->table().text("LNAME"), "adams");
}

}  // namespace
