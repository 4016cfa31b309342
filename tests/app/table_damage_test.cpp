// What the main window does with a damaged index or memo, a save whose index upkeep
// fails, old files in the way of a new table and a rebuild that fails: the user is
// told, and no record is lost, doubled or hidden.
#include "app/address_main.h"
#include "app/address_main_model.h"
#include "data/address_table.h"
#include "data/dataset_model.h"
#include "data/settings_file.h"
#include "engine/tool/address_generator.h"

#include "scripted_dialog_service.h"
#include "shots.h"
#include "tag_pages.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace qorvel;

namespace {

constexpr uint32_t kRecords = 2000;

// DATA/ADD0001.DBF with kRecords generated addresses (about one in ten deleted).
QString makeTable(TempHome& home) {
    const QString path = home.file("DATA/ADD0001.DBF");
    Dataset creation;
    defineAddressFields(creation);
    if (!CreateAddressTable(path, creation, NewFieldWidths::load(settingsFile())))
        return {};
    auto t = engine::Table::open(path.toStdString());
    if (!t || !tool::appendGeneratedAddresses(**t, kRecords, 5) || !(*t)->close())
        return {};
    return path;
}

// Overwrites one page of the table's index.
void damagePage(TempHome& home, uint32_t offset, const std::string& page) {
    QByteArray cdx = home.read("DATA/ADD0001.CDX");
    cdx.replace(int(offset), int(page.size()), QByteArray::fromStdString(page));
    home.write("DATA/ADD0001.CDX", cdx);
}

// Steps through the whole order the window shows.
uint32_t walk(Dataset& t) {
    uint32_t n = 0;
    for (bool more = t.first(); more && n <= kRecords; more = t.next())
        ++n;
    return n;
}

QString rebuildQuestion(const QString& path) { return "The index file for " + path + "\nis missing or invalid. Rebuild now?"; }

}  // namespace

class TableDamageTest : public QObject {
    Q_OBJECT
private slots:
    void aDamagedTagMetOnOpeningIsOfferedARebuild();
    void aDamagedTagMetLaterFallsBackToRecordOrder();
    void aSaveWhoseIndexUpkeepFailsKeepsOneRecord();
    void anUnreadableMemoIsSaidAndKept();
    void creatingATableKeepsOldFilesOfTheName();
    void aFailedRebuildSaysWhy();
};

void TableDamageTest::aDamagedTagMetOnOpeningIsOfferedARebuild() {
    for (bool rebuild : {true, false}) {
        TempHome home;
        const QString path = makeTable(home);
        // A leaf in the middle of the opening sort order, blank as a freed page.
        damagePage(home, pagesOf(path.toStdString(), "LNAME").leaves[30], blankLeaf());
        ScriptedDialogService dialogs;
        dialogs.answers = {rebuild};
        AddressMainModel model;
        model.LoadPreferences();
        QCOMPARE(model.OpenQVWDBF(path), rebuild);
        QCOMPARE(dialogs.texts(), QStringList{rebuildQuestion(path)});
        if (!rebuild) {
            QVERIFY(model.noDataPanelShown());
            continue;
        }
        Dataset& t = model.TableQVW();
        QCOMPARE(model.list().sortStatus(), QString("Sorted by Last Name"));
        QVERIFY(t.recordCount() > kRecords * 8 / 10);
        QCOMPARE(walk(t), t.recordCount());
        QVERIFY(t.table()->checkIndexes().ok());
    }
}

void TableDamageTest::aDamagedTagMetLaterFallsBackToRecordOrder() {
    TempHome home;
    const QString path = makeTable(home);
    damagePage(home, pagesOf(path.toStdString(), "CITY").leaves[10], blankLeaf());
    ScriptedDialogService dialogs;
    dialogs.answers = {false, true};
    AddressMainModel model;
    model.LoadPreferences();
    QVERIFY(model.OpenQVWDBF(path));
    QVERIFY(dialogs.shown.empty());  // the City tag is not used yet
    Dataset& t = model.TableQVW();
    const uint32_t visible = t.recordCount();
    DatasetModel grid(t);
    // Sorting by City meets the damage: the rebuild is offered; declined, every
    // record is shown in the order of the file.
    model.list().SetOrderTo("City");
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.texts(), QStringList{rebuildQuestion(path)});
    QCOMPARE(dialogs.shown[0].title, QString("Warning"));
    QCOMPARE(model.list().sortStatus(), QString("Sorted by Record Number"));
    QCOMPARE(walk(t), visible);
    QCOMPARE(uint32_t(grid.rowCount()), visible);
    QVERIFY(t.first());
    QCOMPARE(t.recNo(), 1u);
    // Asking for a sort order again offers the rebuild again.
    model.list().SetOrderTo("City");
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.shown.size(), size_t(2));
    QCOMPARE(model.list().sortStatus(), QString("Sorted by City"));
    QCOMPARE(walk(t), t.recordCount());
    QCOMPARE(uint32_t(grid.rowCount()), t.recordCount());
}

void TableDamageTest::aSaveWhoseIndexUpkeepFailsKeepsOneRecord() {
    TempHome home;
    const QString path = makeTable(home);
    // Every new key for the ZIP tag meets a damaged root; the tags before it take theirs.
    damagePage(home, pagesOf(path.toStdString(), "ZIP").root, std::string(512, '\xEE'));
    ScriptedDialogService dialogs;
    dialogs.answers = {false};
    AddressMainModel model;
    model.LoadPreferences();
    QVERIFY(model.OpenQVWDBF(path));
    Dataset& t = model.TableQVW();
    QVERIFY(model.insertNewRecord({}, NewRecordEntry{"02134", "Newman", "Alfred", {}, {}}));
    QVERIFY(model.SaveButtonClick(QString()));
    QVERIFY(model.SaveButtonClick(QString()));  // a second Save has nothing left to store
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.texts(), QStringList{rebuildQuestion(path)});
    QCOMPARE(t.table()->recordCount(), kRecords + 1);
    QCOMPARE(t.text("LNAME"), QString("Newman"));
    t.close();
    auto reopened = engine::Table::open(path.toStdString());
    QVERIFY(reopened.ok());
    QCOMPARE((*reopened)->recordCount(), kRecords + 1);
    QVERIFY((*reopened)->productionIndexInvalid());  // still to be rebuilt, never trusted
}

void TableDamageTest::anUnreadableMemoIsSaidAndKept() {
    TempHome home;
    const QString path = makeTable(home);
    home.write("QORVEL.ini", ("[Misc]\nGettingStarted=1\n[MRU]\nItem1=" + path + "\n").toUtf8());
    // The first record in last-name order points its memo past the end of the memo file.
    uint32_t recno = 0, memoAt = 0;
    {
        auto t = engine::Table::open(path.toStdString(), engine::OpenMode::SharedReadOnly);
        (*t)->setOrder((*t)->tagArea("LNAME"));
        (*t)->setQuery("!ISDEL");
        (*t)->goTop();
        recno = (*t)->recNo();
        auto h = (*engine::DbfFile::open(path.toStdString(), engine::OpenMode::SharedReadOnly))->header();
        memoAt = h.headerLength + recno * h.recordLength - 10;  // MEMO is the last field
    }
    QByteArray dbf = home.read("DATA/ADD0001.DBF");
    dbf.replace(int(memoAt), 10, "   9999999");
    home.write("DATA/ADD0001.DBF", dbf);
    ScriptedDialogService dialogs;
    TAddressMain w;
    QSignalSpy ready(&w, &TAddressMain::firstActivationDone);
    w.show();
    QVERIFY(ready.wait(3000));
    Dataset& t = w.model().TableQVW();
    QCOMPARE(t.recNo(), recno);
    QPlainTextEdit* memo = w.memoEditor();
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->placeholderText().startsWith("The memo of this record cannot be read."));
    QVERIFY(memo->placeholderText().contains("memo block 9999999 lies past the end of the file"));
    w.findChild<QTabWidget*>()->setCurrentIndex(1);
    saveShot(&w, "unreadable-memo");
    // Saving the record leaves the memo field as it was.
    w.EditButtonClick();
    QVERIFY(t.setText("USER2", "Checked"));
    w.SaveButtonClick();
    QVERIFY(!t.isEditing());
    QCOMPARE(home.read("DATA/ADD0001.DBF").mid(int(memoAt), 10), QByteArray("   9999999"));
    // The next record's memo is readable and editable again.
    QVERIFY(t.next());
    QVERIFY(!memo->isReadOnly());
    QVERIFY(memo->placeholderText().isEmpty());
}

void TableDamageTest::creatingATableKeepsOldFilesOfTheName() {
    TempHome home;
    // "New": a memo file of an earlier ADD0001 is in the way of that name.
    home.write("DATA/ADD0001.FPT", "an earlier table's memos");
    QCOMPARE(AddressMainModel::proposeNewDatabaseName(), QString("ADD0002"));
    ScriptedDialogService dialogs;
    AddressMainModel model;
    QVERIFY(!model.createNewDatabase("ADD0001", NewFieldWidths::defaults()));
    QVERIFY(dialogs.lastText().startsWith("That file already exists.Please select another name\n\n"));
    QVERIFY(dialogs.lastText().contains(home.file("DATA/ADD0001.FPT") + " already exists"));
    QVERIFY(!QFile::exists(home.file("DATA/ADD0001.DBF")));
    QCOMPARE(home.read("DATA/ADD0001.FPT"), QByteArray("an earlier table's memos"));
    // First start: add0001 has no other name to take, so the old files move aside.
    home.write("DATA/add0001.cdx", "an earlier table's index");
    model.LoadPreferences();
    model.openFirstTable();
    QVERIFY(model.isOpen());
    QCOMPARE(dialogs.lastText(), "Files of an earlier table named add0001 were kept as:\n" +
                                     home.file("DATA/ADD0001.FPT.old") + "\n" + home.file("DATA/add0001.cdx.old"));
    QCOMPARE(home.read("DATA/ADD0001.FPT.old"), QByteArray("an earlier table's memos"));
    QCOMPARE(home.read("DATA/add0001.cdx.old"), QByteArray("an earlier table's index"));
    QVERIFY(model.list().indexValid());
    QCOMPARE(model.TableQVW().table()->recordCount(), 0u);
}

void TableDamageTest::aFailedRebuildSaysWhy() {
    TempHome home;
    const QString path = makeTable(home);
    // Something in the place the pack writes its new table.
    QVERIFY(QDir().mkdir(path + ".pack~"));
    ScriptedDialogService dialogs;
    AddressMainModel model;
    model.LoadPreferences();
    QVERIFY(model.OpenQVWDBF(path));
    const uint32_t records = model.TableQVW().table()->recordCount();
    model.runRebuildWindow();
    QVERIFY(dialogs.lastText().startsWith("The indexes of " + path + " could not be rebuilt:\n"));
    QVERIFY(dialogs.lastText().contains(".pack~"));
    QVERIFY(model.TableQVW().isOpen());
    QCOMPARE(model.TableQVW().table()->recordCount(), records);
}

QTEST_MAIN(TableDamageTest)
#include "table_damage_test.moc"
