// The File menu's import and export commands from the main window: what it checks, what
// it hands over and what it has back afterwards.
#include "data/address_table.h"
#include "engine/table.h"
#include "utilities/ascii_import_window.h"
#include "utilities/copy_out_window.h"
#include "utilities/field_match_grid.h"
#include "utilities/import_older_window.h"

#include "address_fixture.h"
#include "older_tables.h"
#include "scripted_dialog_service.h"
#include "started_main_window.h"
#include "temp_home.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QtTest>

using namespace qorvel;

namespace {

// A home with one address table of people in Oregon and Texas, remembered as the recent file.
QString makeHome(TempHome& home) {
    return makeRecentAddressTable(home, {{"Young", "Al", nullptr, nullptr, "Salem", "OR"},
                                         {"Adams", "Bo", nullptr, nullptr, "Austin", "TX"},
                                         {"Moss", "Cy", nullptr, nullptr, "Bend", "OR"},
                                         {"Cole", "Di", nullptr, nullptr, "Eugene", "OR"}});
}

// The started main window, its menu commands chosen by caption.
class Main : public StartedMainWindow {
public:
    QString last() { return t().text("LNAME"); }
    void run(const char* caption) { w.menuAction(QString::fromLatin1(caption))->trigger(); }
};

// The filter "State OR" (three people), on the last of them in last-name order.
void filterOregon(Main& m) {
    m.w.model().list().criteria().texts[8] = "OR";
    QCOMPARE(m.w.model().ApplyFilter(), 3);
    m.t().last();
}

// A table of the earlier 2.x version with two people, one of them soft-deleted.
void makeSecondVersionTable(const QString& path) {
    QVERIFY(engine::Table::create(path.toStdString(), secondVersionFields()).ok());
    auto t = engine::Table::open(path.toStdString());
    QVERIFY(t.ok());
    const std::pair<const char*, bool> people[] = {{"Baker", false}, {"Gone", true}};
    for (const auto& [last, deleted] : people) {
        QVERIFY((*t)->appendBlank().ok());
        QVERIFY((*t)->setString((*t)->fieldIndex("LNAME"), last).ok());
        QVERIFY((*t)->setString((*t)->fieldIndex("STATE"), "OR").ok());
        QVERIFY((*t)->setLogical((*t)->fieldIndex("ISDEL"), deleted).ok());
        QVERIFY((*t)->post().ok());
    }
    QVERIFY((*t)->close().ok());
}

}  // namespace

class ImportLaunchTest : public QObject {
    Q_OBJECT
private slots:
    void importHandsTheTableOverAndTakesItBack();
    void importsNeedAnOpenTable();
    void aTableThatCannotBeHadAloneIsNotImportedInto();
    void exportNeedsAVisibleRecordAndRestoresTheCurrentOne();
    void olderImportRunsWithoutTheFilterAndKeepsTheIndex();
};

void ImportLaunchTest::importHandsTheTableOverAndTakesItBack() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    filterOregon(m);
    m.t().field("STATE")->displayLabel = "Province";
    QVERIFY(m.w.menuAction("Import from &ASCII File")->isEnabled());
    home.write("in.csv", "Baker,OR\nZeller,TX\nAbbot,OR\n");
    bool mainClosed = false, labelsHandedOver = false;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& w = dynamic_cast<TAsciiImport&>(d);
        mainClosed = !m.w.model().isOpen();
        for (const ImportTarget& t : w.targets())
            labelsHandedOver = labelsHandedOver || (t.field == "STATE" && t.label == "Province");
        w.loadFile(home.file("in.csv"));
        dialogs.windows.push_back([](QDialog& match) {
            auto* grid = match.findChild<FieldMatchGrid*>();
            grid->setCurrentCell(0, 1);  // Last Name
            grid->chooseForCurrent(0);
            grid->setCurrentCell(9, 1);  // State
            grid->chooseForCurrent(1);
            return true;
        });
        w.MatchFieldsClick();
        w.ImportClick();
        return true;
    });
    m.run("Import from &ASCII File");
    QVERIFY(mainClosed);
    QVERIFY(labelsHandedOver);
    QCOMPARE(dialogs.texts(), QStringList({"Import complete. Imported 3 records."}));
    // Reopened under the same filter and order, on the first record.
    QVERIFY(m.w.model().isOpen());
    QCOMPARE(m.w.model().list().sortName(), QString("Last Name"));
    QCOMPARE(m.t().recordCount(), 5u);
    QCOMPARE(m.last(), QString("Abbot"));
    QVERIFY(m.t().table()->checkIndexes().ok());
    QVERIFY(m.w.model().list().buttonUpdating());
}

void ImportLaunchTest::importsNeedAnOpenTable() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.w.model().list().close();
    const std::pair<const char*, LaunchCommand> imports[] = {{"Import from &ASCII File", LaunchCommand::AsciiImport},
                                                             {"Import from &DBF File", LaunchCommand::DbfImport},
                                                             {"Import from Qorvel 1.x DBF", LaunchCommand::Import1xDbf},
                                                             {"Import from Qorvel 2.x DBF", LaunchCommand::Import2xDbf}};
    for (const auto& [caption, command] : imports) {
        // The menu offers none of them; launched all the same, each says why not.
        QVERIFY(!m.w.menuAction(caption)->isEnabled());
        dialogs.shown.clear();
        m.w.launchWing(command);
        QCOMPARE(dialogs.texts(), QStringList({"You need to have a database file open first"}));
    }
}

// The import's own copy cannot be opened (here the file went away): the user is told,
// and no import window shows.
void ImportLaunchTest::aTableThatCannotBeHadAloneIsNotImportedInto() {
    TempHome home;
    const QString path = makeHome(home);
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"Import from &ASCII File", "Unknown error. Unable to do ASCII import at this time"},
        {"Import from &DBF File", "Unknown error. Unable to do DBF import at this time"},
    };
    for (const Case& c : cases) {
        ScriptedDialogService dialogs;
        Main m;
        QVERIFY(m.w.model().isOpen());
        QVERIFY(QFile::rename(path, path + ".away"));
        m.run(c.command);
        QVERIFY(QFile::rename(path + ".away", path));
        const QStringList said = dialogs.texts();
        QCOMPARE(said.value(0), QString(c.message));
        // Nor could the main window open it again; it says so and shows no table.
        QCOMPARE(said.size(), 2);
        QVERIFY(said[1].contains("ADD0001.DBF"));
        QVERIFY(!m.w.model().isOpen());
        for (const ScriptedDialogService::Shown& s : dialogs.shown)
            QVERIFY(s.kind != "window");
        QVERIFY(m.w.model().list().buttonUpdating());
    }
}

void ImportLaunchTest::exportNeedsAVisibleRecordAndRestoresTheCurrentOne() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.w.model().list().criteria().texts[8] = "NY";
    (void)m.w.model().ApplyFilter();  // matches none: the filter is dropped
    m.t().setQuery("STATE = \"NY\"");
    m.run("&Export ");
    QCOMPARE(dialogs.lastText(), QString("No active records for current filter. Nothing to copy"));

    m.w.model().list().clearFilter();
    filterOregon(m);
    const uint32_t current = m.t().recNo();
    dialogs.windows.push_back([&](QDialog& d) {
        auto& w = dynamic_cast<TCopyOut&>(d);
        w.asciiChoice()->setChecked(true);
        return w.copyTo(home.file("out.txt"));
    });
    m.run("&Export ");
    QCOMPARE(m.t().recNo(), current);
    QCOMPARE(home.read("out.txt").count("\r\n"), 3);
}

// The earlier versions' import appends to the main table itself, with no condition; the
// filter, the order and the 26 tags are there again afterwards.
void ImportLaunchTest::olderImportRunsWithoutTheFilterAndKeepsTheIndex() {
    TempHome home;
    makeHome(home);
    makeSecondVersionTable(home.file("OLD2.DBF"));
    ScriptedDialogService dialogs;
    Main m;
    filterOregon(m);
    m.w.model().list().SetOrderTo("First Name");
    const QString condition = m.t().query();
    QString during = "unset";
    dialogs.windows.push_back([&](QDialog& d) {
        during = m.t().query();
        auto& w = dynamic_cast<TImportOlder&>(d);
        w.loadFile(home.file("OLD2.DBF"));
        w.ImportClick();
        return true;
    });
    m.run("Import from Qorvel 2.x DBF");
    QCOMPARE(during, QString());
    QCOMPARE(dialogs.texts(), QStringList({"Import complete. Imported 2 records."}));
    QCOMPARE(m.t().query(), condition);
    QCOMPARE(m.w.model().list().sortName(), QString("First Name"));
    QCOMPARE(m.t().recordCount(), 4u);  // Baker joins the three; Gone stays deleted
    QVERIFY(m.t().table()->checkIndexes().ok());
    QCOMPARE(m.t().table()->orderCount(), 26);
}

QTEST_MAIN(ImportLaunchTest)
#include "import_launch_test.moc"
