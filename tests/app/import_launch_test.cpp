// The File menu's import and export commands: what the main window checks, what it hands
// over and what it restores afterwards.
#include "app/address_main.h"
#include "data/address_table.h"
#include "data/settings_file.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"
#include "utilities/ascii_import_window.h"
#include "utilities/copy_out_window.h"
#include "utilities/field_match_grid.h"
#include "utilities/import_older_window.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace qorvel;

namespace {

// A home with one address table of people in Oregon and Texas, remembered as the recent file.
QString makeHome(TempHome& home) {
    const QString path = home.file("DATA/ADD0001.DBF");
    Dataset creation;
    defineAddressFields(creation);
    CreateAddressTable(path, creation, NewFieldWidths::load(settingsFile()));
    auto t = engine::Table::open(path.toStdString());
    const std::pair<const char*, const char*> people[] = {{"Young", "OR"}, {"Adams", "TX"}, {"Moss", "OR"}, {"Cole", "OR"}};
    for (const auto& [last, state] : people) {
        (*t)->appendBlank();
        (*t)->setString((*t)->fieldIndex("LNAME"), last);
        (*t)->setString((*t)->fieldIndex("STATE"), state);
        (*t)->post();
    }
    (*t)->close();
    home.write("QORVEL.ini", ("[Misc]\nGettingStarted=1\n[MRU]\nItem1=" + path + "\n").toUtf8());
    return path;
}

class Main {
public:
    Main() {
        QSignalSpy ready(&w, &TAddressMain::firstActivationDone);
        w.show();
        ready.wait(3000);
    }
    TAddressMain w;
    Dataset& t() { return w.model().TableQVW(); }
    void run(const char* caption) { w.menuAction(QString::fromLatin1(caption))->trigger(); }
    // Filter: state OR, two of them after "Cole" in last-name order.
    void filterOregon() {
        w.model().criteria().texts[8] = "OR";
        QCOMPARE(w.model().ApplyFilter(), 3);
        t().last();
    }
};

}  // namespace

class ImportLaunchTest : public QObject {
    Q_OBJECT
private slots:
    void importHandsTheTableOverAndTakesItBack();
    void importsNeedAnOpenTable();
    void exportNeedsAVisibleRecordAndRestoresTheCurrentOne();
    void olderImportRunsWithoutTheFilter();
};

void ImportLaunchTest::importHandsTheTableOverAndTakesItBack() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.filterOregon();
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
    QCOMPARE(dialogs.lastText(), QString("Import complete. Imported 3 records."));
    // Reopened under the same filter and order, on the first record.
    QVERIFY(m.w.model().isOpen());
    QCOMPARE(m.w.model().sortName(), QString("Last Name"));
    QCOMPARE(m.t().recordCount(), 5u);
    QCOMPARE(m.t().text("LNAME"), QString("Abbot"));
    QVERIFY(m.t().table()->checkIndexes().ok());
}

void ImportLaunchTest::importsNeedAnOpenTable() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.t().close();
    for (const char* caption : {"Import from &ASCII File", "Import from &DBF File", "Import from Qorvel 1.x DBF",
                                "Import from Qorvel 2.x DBF"}) {
        dialogs.shown.clear();
        m.run(caption);
        QCOMPARE(dialogs.texts(), QStringList({"You need to have a database file open first"}));
    }
}

void ImportLaunchTest::exportNeedsAVisibleRecordAndRestoresTheCurrentOne() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.w.model().criteria().texts[8] = "NY";
    m.w.model().ApplyFilter();  // matches none: the filter is dropped
    m.t().setQuery("STATE = \"NY\"");
    m.run("&Export ");
    QCOMPARE(dialogs.lastText(), QString("No active records for current filter. Nothing to copy"));

    m.w.model().clearFilter();
    m.filterOregon();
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

void ImportLaunchTest::olderImportRunsWithoutTheFilter() {
    TempHome home;
    makeHome(home);
    ScriptedDialogService dialogs;
    Main m;
    m.filterOregon();
    const QString condition = m.t().query();
    QString during = "unset";
    dialogs.windows.push_back([&](QDialog&) {
        during = m.t().query();
        return false;
    });
    m.run("Import from Qorvel 2.x DBF");
    QCOMPARE(during, QString());
    QCOMPARE(m.t().query(), condition);
    QCOMPARE(m.t().recordCount(), 3u);
}

QTEST_MAIN(ImportLaunchTest)
#include "import_launch_test.moc"
