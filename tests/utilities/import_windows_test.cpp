// The import and export windows driven as a user would, with a screenshot of each with a
// sample loaded.
#include "utilities/ascii_import_window.h"
#include "utilities/ascii_match_window.h"
#include "utilities/copy_out_window.h"
#include "utilities/dbf_import_window.h"
#include "utilities/dbf_match_window.h"
#include "utilities/field_match_grid.h"
#include "utilities/import_older_window.h"
#include "ui/help_window.h"

#include "context_help.h"
#include "import_export_fixtures.h"
#include "modal_closer.h"
#include "older_tables.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "whats_this.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace qorvel;

namespace {

const QByteArray kContacts =
    "First Name,Last Name,Company,E-mail Address,Business Street,Business City,Business State,Business Postal Code\r\n"
    "Ann,Lee,\"Acme, Inc.\",ann@acme.example,12 Elm St.,Salem,OR,97301\r\n"
    "Bo,\"O\"\"Hara\",,bo@ohara.example,\"Suite 4\n9 Pine Rd.\",Bend,OR,97701\r\n"
    "Jos\xC3\xA9,N\xC3\xBA\xC3\xB1\x65z,Caf\xC3\xA9 Sol,,1 Main,Austin,TX,78701\r\n";

int rowOf(const QVector<ImportTarget>& targets, const char* field) {
    for (int t = 0; t < targets.size(); ++t) {
        if (targets[t].field == field)
            return t;
    }
    return -1;
}

int rowLabeled(FieldMatchGrid* grid, const QString& label) {
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->item(r, 0)->text() == label)
            return r;
    }
    return -1;
}

QStringList menuTexts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isChecked() ? "*" : "") + a->text();
    return out;
}

}  // namespace

class ImportWindowsTest : public ListFixture {
protected:
    void SetUp() override { open({}); }
    ScriptedDialogService dialogs_;
};

TEST_F(ImportWindowsTest, AsciiImportWithoutAUsableFile) {
    BorrowedTable borrowed(list_, LaunchCommand::AsciiImport);
    ASSERT_TRUE(borrowed);
    TAsciiImport w(borrowed);
    EXPECT_EQ(w.windowTitle(), "ASCII File Import");
    EXPECT_EQ(w.fileNameLabel()->text(), "(none)");
    EXPECT_FALSE(w.matchButton()->isEnabled());
    EXPECT_FALSE(w.importButton()->isEnabled());
    for (const QByteArray& text : {QByteArray("one line only\n"), QByteArray(), QByteArray("a\0b\nc\n", 6)}) {
        w.loadFile(writeFile("bad.txt", text));
        EXPECT_TRUE(dialogs_.lastText().startsWith("Unable to import from this file")) << dialogs_.lastText().toStdString();
        EXPECT_FALSE(w.matchButton()->isEnabled());
        EXPECT_FALSE(w.importButton()->isEnabled());
    }
}

TEST_F(ImportWindowsTest, AsciiImportWithAHeaderRow) {
    open({{"Old"}}, "OLD");
    BorrowedTable borrowed(list_, LaunchCommand::AsciiImport);
    ASSERT_TRUE(borrowed);
    TAsciiImport w(borrowed);
    dialogs_.files.push_back(writeFile("contacts.csv", kContacts));
    w.show();
    w.SelectASCIIFileClick();
    EXPECT_EQ(dialogs_.fileRequests.back().defaultExtension, "prn");
    EXPECT_TRUE(w.fileNameLabel()->text().endsWith("contacts.csv"));
    EXPECT_TRUE(w.headerBox()->isChecked());
    EXPECT_EQ(w.encodingBox()->itemText(0), "Automatic (UTF-8)");
    EXPECT_TRUE(w.matchButton()->isEnabled());
    EXPECT_TRUE(w.importButton()->isEnabled());  // matched by the field names
    EXPECT_EQ(w.MatchedFieldName(rowOf(w.targets(), "CITY")), "Field 6");
    saveShot(&w, "sample");

    dialogs_.windows.push_back([this, &w](QDialog& d) {
        auto& m = dynamic_cast<TAsciiMatch&>(d);
        EXPECT_EQ(m.sampleGrid()->columnCount(), 8);
        EXPECT_EQ(m.sampleGrid()->horizontalHeaderItem(1)->text(), "Field 2");
        EXPECT_EQ(m.sampleGrid()->item(2, 1)->text(), "O\"Hara");
        EXPECT_EQ(m.sampleGrid()->item(3, 1)->text(), "Núñez");
        EXPECT_EQ(m.matchGrid()->horizontalHeaderItem(1)->text(), "Import from Field (in contacts.csv)");
        EXPECT_EQ(m.matchGrid()->item(rowOf(w.targets(), "LNAME"), 1)->text(), "Field 2 (Last Name)");
        saveShot(&m, "sample");
        // Field 7 to City, then to State: City is left without one.
        const int city = rowOf(w.targets(), "CITY"), state = rowOf(w.targets(), "STATE");
        m.matchGrid()->setCurrentCell(city, 1);
        std::unique_ptr<QMenu> menu(m.matchGrid()->choiceMenu(city, &m));
        EXPECT_EQ(menuTexts(menu.get()).mid(0, 3), QStringList({"(none)", "Field 1 (First Name)", "Field 2 (Last Name)"}));
        EXPECT_TRUE(menuTexts(menu.get()).contains("*Field 6 (Business City)"));
        m.matchGrid()->chooseForCurrent(6);
        m.matchGrid()->setCurrentCell(state, 1);
        m.matchGrid()->chooseForCurrent(6);
        EXPECT_EQ(m.matchGrid()->item(city, 1)->text(), "");
        EXPECT_EQ(m.matchGrid()->item(state, 1)->text(), "Field 7 (Business State)");
        return true;
    });
    w.MatchFieldsClick();
    EXPECT_EQ(w.MatchedFieldName(rowOf(w.targets(), "CITY")), "");
    EXPECT_EQ(w.MatchedFieldName(rowOf(w.targets(), "STATE")), "Field 7");

    w.ImportClick();
    EXPECT_EQ(dialogs_.lastText(), "Import complete. Imported 3 records.");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    Dataset& t = borrowed.table();
    EXPECT_EQ(fieldColumn(t, "LNAME"), QStringList({"Old", "Lee", "O\"Hara", "Núñez"}));
    EXPECT_EQ(fieldColumn(t, "STREET"), QStringList({"1 Main St.", "12 Elm St.", "Suite 4 9 Pine Rd.", "1 Main"}));
    EXPECT_EQ(fieldColumn(t, "STATE"), QStringList({"", "OR", "OR", "TX"}));
    EXPECT_EQ(fieldColumn(t, "CITY"), QStringList({"", "", "", ""}));
    expectTagsRebuilt(t);
}

TEST_F(ImportWindowsTest, AsciiImportWithoutAHeaderNeedsMatching) {
    BorrowedTable borrowed(list_, LaunchCommand::AsciiImport);
    ASSERT_TRUE(borrowed);
    TAsciiImport w(borrowed);
    w.loadFile(writeFile("plain.txt", "Lee,Salem\nKim,Bend\n"));
    EXPECT_FALSE(w.headerBox()->isChecked());
    EXPECT_TRUE(w.matchButton()->isEnabled());
    EXPECT_FALSE(w.importButton()->isEnabled());
    // Cancel in the match window changes nothing.
    dialogs_.windows.push_back([](QDialog& d) {
        dynamic_cast<TAsciiMatch&>(d).matchGrid()->chooseForCurrent(0);
        return false;
    });
    w.MatchFieldsClick();
    EXPECT_FALSE(w.importButton()->isEnabled());
    dialogs_.windows.push_back([](QDialog& d) {
        auto& m = dynamic_cast<TAsciiMatch&>(d);
        m.matchGrid()->setCurrentCell(0, 1);  // Last Name
        m.matchGrid()->chooseForCurrent(0);
        return true;
    });
    w.MatchFieldsClick();
    EXPECT_TRUE(w.importButton()->isEnabled());
    // The matches are shown again when the window is reopened.
    dialogs_.windows.push_back([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TAsciiMatch&>(d).matchGrid()->item(0, 1)->text(), "Field 1");
        return false;
    });
    w.MatchFieldsClick();
    w.ImportClick();
    EXPECT_EQ(fieldColumn(borrowed.table(), "LNAME"), QStringList({"Lee", "Kim"}));
}

namespace {

void makeDbf(const QString& path, const std::vector<engine::FieldSpec>& fields, int records) {
    ASSERT_TRUE(engine::Table::create(path.toStdString(), fields).ok());
    auto t = engine::Table::open(path.toStdString());
    for (int i = 0; i < records; ++i) {
        (*t)->appendBlank();
        for (size_t f = 0; f < fields.size(); ++f) {
            const std::string v = fields[f].name + std::to_string(i + 1);
            if (fields[f].type == 'C')
                (*t)->setString(int(f), v);
            else if (fields[f].type == 'M')
                (*t)->setMemo(int(f), "memo " + v);
            else if (fields[f].type == 'N')
                (*t)->setNumber(int(f), 1000 + i);
            else if (fields[f].type == 'L')
                (*t)->setLogical(int(f), i % 2 == 0);
        }
        (*t)->post();
    }
    (*t)->close();
}

}  // namespace

TEST_F(ImportWindowsTest, DbfImport) {
    makeDbf(file("EMPTY.DBF"), {{"LNAME", 'C', 20, 0}}, 0);
    makeDbf(file("PEOPLE.DBF"),
            {{"LAST_NAME", 'C', 20, 0}, {"CITY", 'C', 20, 0}, {"ZIP", 'N', 5, 0}, {"NOTES", 'M', 10, 0}, {"VIP", 'L', 1, 0}},
            3);
    BorrowedTable borrowed(list_, LaunchCommand::DbfImport);
    ASSERT_TRUE(borrowed);
    TDBFImport w(borrowed);
    EXPECT_EQ(w.windowTitle(), "DBF File Import");
    dialogs_.files.push_back(file("EMPTY.DBF"));
    w.SelectDBFFileClick();
    EXPECT_EQ(dialogs_.lastText(), "There are no records in " + file("EMPTY.DBF"));
    EXPECT_EQ(w.fileNameLabel()->text(), "(none)");
    EXPECT_FALSE(w.matchButton()->isEnabled());

    w.loadFile(file("PEOPLE.DBF"));
    w.show();
    EXPECT_TRUE(w.matchButton()->isEnabled());
    EXPECT_FALSE(w.importButton()->isEnabled());
    saveShot(&w, "sample");
    const int lname = 0;
    dialogs_.windows.push_back([](QDialog& d) {
        auto& m = dynamic_cast<TDBFMatch&>(d);
        EXPECT_EQ(m.browser()->model()->rowCount(), 3);
        EXPECT_EQ(m.browser()->model()->headerData(0, Qt::Horizontal).toString(), "LAST_NAME");
        EXPECT_EQ(m.browser()->model()->index(1, 0).data().toString(), "LAST_NAME2");
        EXPECT_EQ(m.matchGrid()->item(rowLabeled(m.matchGrid(), "City"), 1)->text(), "CITY");
        saveShot(&m, "sample");
        // The memo row offers only memos; a text row everything else.
        const int memo = rowLabeled(m.matchGrid(), "Memo");
        EXPECT_GE(memo, 0);
        std::unique_ptr<QMenu> memoMenu(m.matchGrid()->choiceMenu(memo, &m));
        EXPECT_EQ(menuTexts(memoMenu.get()), QStringList({"(none)", "*NOTES"}));
        std::unique_ptr<QMenu> nameMenu(m.matchGrid()->choiceMenu(0, &m));
        EXPECT_EQ(menuTexts(nameMenu.get()), QStringList({"*(none)", "LAST_NAME", "CITY", "ZIP", "VIP"}));
        m.matchGrid()->setCurrentCell(0, 1);
        m.matchGrid()->chooseForCurrent(0);
        return true;
    });
    w.MatchFieldsClick();
    EXPECT_TRUE(w.importButton()->isEnabled());
    EXPECT_EQ(w.assignment().columnOf(lname), 0);
    w.ImportClick();
    EXPECT_EQ(dialogs_.lastText(), "Import complete. Imported 3 records.");
    Dataset& t = borrowed.table();
    EXPECT_EQ(fieldColumn(t, "LNAME"), QStringList({"LAST_NAME1", "LAST_NAME2", "LAST_NAME3"}));
    EXPECT_EQ(fieldColumn(t, "ZIP"), QStringList({"1000", "1001", "1002"}));
    EXPECT_EQ(*t.table()->memoAt(2, t.table()->fieldIndex("MEMO")), "memo NOTES2");
}

TEST_F(ImportWindowsTest, ImportOfAnEarlierVersionsTable) {
    makeDbf(file("OLD2.DBF"), secondVersionFields(), 4);
    makeDbf(file("OTHER.DBF"), {{"LNAME", 'C', 20, 0}}, 2);
    BorrowedTable borrowed(list_, LaunchCommand::Import2xDbf);
    ASSERT_TRUE(borrowed);
    TImportOlder w(borrowed, OlderVersion::V2);
    EXPECT_EQ(w.windowTitle(), "Import Qorvel 2.x DBF");
    struct Case {
        QString path;
        QString message;
    } refused[] = {
        {path_.toLower(), "Cannot import a file to itself"},
        {file("OTHER.DBF"), file("OTHER.DBF") + " does not appear to be a Qorvel 2.x DBF"},
    };
    for (const Case& c : refused) {
        w.loadFile(c.path);
        EXPECT_EQ(dialogs_.lastText(), c.message);
        EXPECT_FALSE(w.importButton()->isEnabled());
        EXPECT_EQ(w.fileNameLabel()->text(), "(none)");
    }
    w.loadFile(file("OLD2.DBF"));
    EXPECT_TRUE(w.importButton()->isEnabled());
    w.show();
    saveShot(&w, "sample");
    w.ImportClick();
    // MIDDLE holds one letter.
    EXPECT_EQ(dialogs_.lastText(),
              "Import complete. Imported 4 records.\n4 values were longer than their field and were cut.");
    Dataset& t = borrowed.table();
    EXPECT_EQ(fieldColumn(t, "STREET2"), QStringList({"STREET21", "STREET22", "STREET23", "STREET24"}));
    EXPECT_EQ(fieldColumn(t, "ISDEL"), QStringList({"T", "F", "T", "F"}));
    EXPECT_EQ(fieldColumn(t, "TAG"), QStringList({"", "", "", ""}));
}

// Each window, the match windows too, says what every control does, and its Help button
// opens the window's own topic.
TEST_F(ImportWindowsTest, EveryControlSaysWhatItIsAndHelpOpensTheWindowsTopic) {
    open({{"Lee"}}, "ONE");  // the export needs a record to copy
    makeDbf(file("PEOPLE.DBF"), {{"LAST_NAME", 'C', 20, 0}}, 2);
    const QString csv = writeFile("plain.csv", "Lee,Salem\nKim,Bend\n");
    QStringList topics;  // each window class with the topic its Help button opened
    auto check = [&](QDialog& w) {
        const QString name = w.metaObject()->className();
        w.show();
        EXPECT_EQ(withoutWhatsThis(&w), QStringList()) << name.toStdString();
        QPushButton* help = helpButtonOf(&w);
        ASSERT_TRUE(help) << name.toStdString();
        ModalCloser closer([&](QDialog* d) {
            if (auto* h = qobject_cast<THelpWindow*>(d))
                topics << QStringLiteral("%1 %2").arg(name).arg(h->topic());
            d->reject();
        });
        help->click();
    };
    auto checkMatchWindow = [&](QDialog& d) {
        check(d);
        return false;
    };
    {
        BorrowedTable borrowed(list_, LaunchCommand::AsciiImport);
        TAsciiImport w(borrowed);
        w.loadFile(csv);
        check(w);
        dialogs_.windows.push_back(checkMatchWindow);
        w.MatchFieldsClick();
    }
    {
        BorrowedTable borrowed(list_, LaunchCommand::DbfImport);
        TDBFImport w(borrowed);
        w.loadFile(file("PEOPLE.DBF"));
        check(w);
        dialogs_.windows.push_back(checkMatchWindow);
        w.MatchFieldsClick();
    }
    for (OlderVersion version : {OlderVersion::V1, OlderVersion::V2}) {
        BorrowedTable borrowed(list_, version == OlderVersion::V1 ? LaunchCommand::Import1xDbf : LaunchCommand::Import2xDbf);
        TImportOlder w(borrowed, version);
        check(w);
    }
    {
        BorrowedTable borrowed(list_, LaunchCommand::Export);
        TCopyOut w(borrowed);
        check(w);
    }
    EXPECT_EQ(topics, QStringList({"TAsciiImport 7010", "TAsciiMatch 7011", "TDBFImport 7020", "TDBFMatch 7021",
                                   "TImportOlder 7022", "TImportOlder 7022", "TCopyOut 7030"}));
    for (int topic : {7010, 7011, 7020, 7021, 7022, 7030})
        EXPECT_TRUE(helpTopicExists(topic)) << topic;
}

class CopyOutWindowTest : public ListFixture {
public:
    void SetUp() override { open({{"Lee", "Ann"}, {"Kim", "Bo"}, {"Ng", "Cy"}}); }
    ScriptedDialogService dialogs_;
};

TEST_F(CopyOutWindowTest, RefusesAndAsksBeforeCopying) {
    writeFile("EXISTS.DBF", "old");
    struct Case {
        const char* name;
        bool ascii;
        std::deque<bool> answers;
        QString said;
        bool copied;
    } cases[] = {
        {"OUT.TXT", false, {}, "Must have a .DBF extension", false},
        {"DATA/LIST.DBF", false, {}, "Cannot copy a file to itself!", false},
        {"EXISTS.DBF", false, {false}, file("EXISTS.DBF") + " already exists.\nDo you want to overwrite it?", false},
        {"EXISTS.DBF", false, {true}, file("EXISTS.DBF") + " already exists.\nDo you want to overwrite it?", true},
        {"OUT.TXT", true, {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BorrowedTable borrowed(list_, LaunchCommand::Export);
        ASSERT_TRUE(borrowed);
        TCopyOut w(borrowed);
        w.asciiChoice()->setChecked(c.ascii);
        dialogs_.answers = c.answers;
        dialogs_.files.push_back(file(c.name));
        const size_t before = dialogs_.shown.size() + 1;  // after the save dialog
        w.SaveAsClick();
        EXPECT_EQ(dialogs_.fileRequests.back().defaultExtension, c.ascii ? "TXT" : "DBF");
        if (!c.said.isEmpty()) {
            ASSERT_GT(dialogs_.shown.size(), before);
            EXPECT_EQ(dialogs_.shown[before].text, c.said);
        }
        if (c.answers.size() == 1) {
            EXPECT_EQ(dialogs_.shown[before].title, "Warning!");
        }
        EXPECT_EQ(w.result() == QDialog::Accepted, c.copied);
    }
    QFile out(file("OUT.TXT"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().count("\r\n"), 3);
}

TEST_F(CopyOutWindowTest, WritesFieldNamesWhenAsked) {
    BorrowedTable borrowed(list_, LaunchCommand::Export);
    ASSERT_TRUE(borrowed);
    TCopyOut w(borrowed);
    EXPECT_FALSE(w.fieldNamesBox()->isEnabled());
    w.asciiChoice()->setChecked(true);
    EXPECT_TRUE(w.fieldNamesBox()->isEnabled());
    w.fieldNamesBox()->setChecked(true);
    w.show();
    saveShot(&w, "ascii");
    ASSERT_TRUE(w.copyTo(file("names.csv")));
    QFile f(file("names.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("\"PREFIX\",\"FNAME\""));
    EXPECT_TRUE(f.readLine().startsWith("\"\",\"Bo\",\"\",\"Kim\""));
}
