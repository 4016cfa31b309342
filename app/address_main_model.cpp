#include "address_main_model.h"

#include "data/address_table.h"
#include "data/dialog_service.h"
#include "data/memo_text.h"
#include "data/misc_settings.h"
#include "data/program_directory.h"
#include "data/settings_file.h"
#include "data/stored_date.h"
#include "data/table_leftovers.h"
#include "data/table_rebuild.h"
#include "data/upper_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

using namespace qorvel;

namespace {

// The fields a clone copies.
const char* const kClonedFields[] = {"LNAME", "FNAME", "MIDDLE",  "PREFIX", "TITLE", "ORG",   "STREET",
                                     "STREET2", "CITY", "STATE",  "ZIP",    "COUNTRY", "PHONE", "PHONE2",
                                     "EMAIL", "FAX",  "CODES",   "DATE",   "USER1", "USER2"};

QString padded(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

}  // namespace

AddressMainModel::AddressMainModel(QObject* parent) : QObject(parent), recentFiles_(settingsFile()) {
    defineAddressFields(tableCreate_);
    runRebuildWindow = [this] {
        const Status rebuilt =
            rebuildAddressTable(TableQVW(), [](const QString&, int) { QCoreApplication::processEvents(); });
        if (!rebuilt)
            dialogs().information(rebuilt.message());
    };
    list_.repairIndex = [this](const QString& path) {
        const bool rebuild = dialogs().question(
            QStringLiteral("Warning"),
            QStringLiteral("The index file for ") + path + QStringLiteral("\nis missing or invalid. Rebuild now?"));
        if (rebuild)
            runRebuildWindow();
        return rebuild;
    };
}

AddressMainModel::~AddressMainModel() = default;

// --- Settings -----------------------------------------------------------------------

void AddressMainModel::LoadPreferences() {
    auto file = settingsFile();
    preferences_ = AddingPreferences::load(file);
    gettingStartedDismissed_ = misc_settings::gettingStartedDismissed(file);
    list_.loadTagId();
    recentFiles_ = RecentFiles(settingsFile());
    recentFiles_.GetMRUList();
}

// --- Opening tables ---------------------------------------------------------------------

bool AddressMainModel::OpenQVWDBF(const QString& path) {
    if (path.isEmpty())
        return false;
    const Status opened = list_.OpenQVWDBF(path);
    if (opened) {
        recentFiles_.GetMRUList();
        recentFiles_.UpdateMRUList(path);
        emit recentFilesChanged();
        currentFile_ = path;
    } else {
        dialogs().information(opened.message());
        currentFile_.clear();
    }
    setCaption(QStringLiteral("Qorvel - ") + path);
    return list_.isOpen();
}

QString AddressMainModel::GetDatabasePath() const {
    if (currentFile_.isEmpty())
        return {};
    return withTrailingSeparator(QFileInfo(currentFile_).absolutePath());
}

void AddressMainModel::openFirstTable() {
    recentFiles_.GetMRUList();
    const QString recent = recentFiles_.GetMRUFile();
    if (!recent.isEmpty()) {
        OpenQVWDBF(recent);
        return;
    }
    const QString first = homePath(QStringLiteral("DATA/add0001.DBF"));
    if (!QFileInfo::exists(first)) {
        // The first table has no other name to go to: files of an earlier one are kept aside.
        const QStringList kept = moveAsideLeftovers(first);
        if (!kept.isEmpty())
            dialogs().information(QStringLiteral("Files of an earlier table named add0001 were kept as:\n") +
                                  kept.join(QLatin1Char('\n')));
        if (Status created = CreateAddressTable(first, tableCreate_, NewFieldWidths::load(settingsFile())); !created) {
            dialogs().information(created.message());
            return;
        }
    }
    OpenQVWDBF(first);
}

void AddressMainModel::openRecentFile(const QString& path) {
    const QString previous = list_.isOpen() ? currentFile_ : QString();
    OpenQVWDBF(path);
    if (!list_.isOpen() && !previous.isEmpty())
        OpenQVWDBF(previous);
}

// --- New tables --------------------------------------------------------------------------

QString AddressMainModel::proposeNewDatabaseName() {
    for (int n = 1; n <= 9999; ++n) {
        const QString name = QStringLiteral("ADD%1").arg(n, 4, 10, QLatin1Char('0'));
        const QString path = homePath(QStringLiteral("DATA/") + name + QStringLiteral(".DBF"));
        if (engine::Table::refuseExisting(path.toStdString(), true))
            return name;
    }
    return QStringLiteral("ADD0001");
}

bool AddressMainModel::validDatabaseName(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return valid.match(name).hasMatch();
}

bool AddressMainModel::createNewDatabase(const QString& name, const NewFieldWidths& widths) {
    const QString path = homePath(QStringLiteral("DATA/") + name + QStringLiteral(".DBF"));
    if (QFileInfo::exists(path)) {
        dialogs().information(QStringLiteral("That file already exists.Please select another name"));
        return false;
    }
    // A memo file or index of an earlier table under that name is the user's to keep.
    if (auto st = engine::Table::refuseExisting(path.toStdString(), true); !st) {
        dialogs().information(QStringLiteral("That file already exists.Please select another name\n\n") +
                              QString::fromStdString(st.message()));
        return false;
    }
    if (Status created = CreateAddressTable(path, tableCreate_, widths); !created) {
        dialogs().information(created.message());
        return false;
    }
    tableCreate_.close();
    list_.close();
    QCoreApplication::processEvents();
    return OpenQVWDBF(path);
}

// --- Filter ------------------------------------------------------------------------------

int AddressMainModel::ApplyFilter() {
    const Result<int> applied = list_.ApplyFilter();
    if (applied)
        return *applied;
    dialogs().information(applied.message());
    return list_.filterSet() ? int(TableQVW().recordCount()) : 0;
}

// --- Buttons ------------------------------------------------------------------------------

ButtonState AddressMainModel::SetButtons() const {
    ButtonState b;
    b.open = TableQVW().isOpen();
    b.editing = b.open && TableQVW().isEditing();
    b.current = b.open && (TableQVW().recNo() != 0);
    b.browse = b.open && !b.editing && b.current;
    b.filter = list_.filterSet();
    return b;
}

// --- Record editing -----------------------------------------------------------------------

CarriedValues AddressMainModel::carriedValues() const {
    CarriedValues c;
    auto v = [this](const char* f) { return TableQVW().recNo() != 0 ? TableQVW().text(QLatin1String(f)) : QString(); };
    c.org = v("ORG");
    c.city = v("CITY");
    c.state = v("STATE");
    c.zip = v("ZIP");
    c.street = v("STREET");
    c.street2 = v("STREET2");
    c.country = preferences_.carries(CarryField::Country) ? v("COUNTRY") : QString();
    return c;
}

bool AddressMainModel::FillCityState(const QString& zip, QString& city, QString& state) {
    engine::Table* t = TableQVW().table();
    if (!t || zip.isEmpty())
        return false;
    TableQVW().disableControls();
    const uint32_t remembered = TableQVW().recNo();
    const QString order = TableQVW().orderName();
    const bool exact = t->exact();
    TableQVW().setOrderByName(QStringLiteral("ZIP"));
    t->setExact(false);
    const bool found = TableQVW().seek(upper1252(zip));
    if (found) {
        city = TableQVW().text(QStringLiteral("CITY"));
        state = TableQVW().text(QStringLiteral("STATE"));
    }
    t->setExact(exact);
    TableQVW().setOrderByName(order);
    TableQVW().goToRecord(remembered);
    TableQVW().enableControls();
    return found;
}

bool AddressMainModel::CheckDupName(const QString& first, const QString& last) {
    engine::Table* t = TableQVW().table();
    if (!t)
        return true;
    TableQVW().disableControls();
    const uint32_t remembered = TableQVW().recNo();
    const QString order = TableQVW().orderName();
    const bool exact = t->exact();
    // The LNAME key: last name then first name, each padded to its field's width.
    const QString key = upper1252(padded(last, TableQVW().field(QStringLiteral("LNAME"))->size) +
                                  padded(first, TableQVW().field(QStringLiteral("FNAME"))->size));
    TableQVW().setOrderByName(QStringLiteral("LNAME"));
    t->setExact(true);
    const bool found = TableQVW().seek(key);
    bool carryOn = true;
    if (found) {
        emit beep();
        auto f = [this](const char* n) { return TableQVW().text(QLatin1String(n)); };
        carryOn = dialogs().question(QStringLiteral("Possible Duplicate"),
                                     QStringLiteral("Possible duplicate: \n\n") + f("FNAME") + QLatin1Char(' ') +
                                         f("LNAME") + QLatin1Char('\n') + f("STREET") + QLatin1Char('\n') +
                                         f("CITY") + QLatin1Char(',') + f("STATE") + QLatin1Char(' ') + f("ZIP") +
                                         QStringLiteral("\n\nContinue adding?"),
                                     false);
    }
    const uint32_t duplicate = TableQVW().recNo();
    t->setExact(exact);
    TableQVW().setOrderByName(order);
    TableQVW().goToRecord(carryOn ? remembered : duplicate);
    TableQVW().enableControls();
    return carryOn;
}

bool AddressMainModel::insertNewRecord(const CarriedValues& carried, const NewRecordEntry& entry) {
    if (!TableQVW().insert())
        return false;
    const AddingPreferences& p = preferences_;
    auto set = [this](const char* field, const QString& value) {
        if (!value.isEmpty())
            TableQVW().setText(QLatin1String(field), value);
    };
    set("FNAME", entry.first);
    set("LNAME", entry.last);
    set("ZIP", entry.zip);
    set("CITY", entry.city);
    set("STATE", entry.state);
    if (p.carries(CarryField::Zip) && entry.zip.isEmpty())
        set("ZIP", carried.zip);
    if (p.carries(CarryField::City) && entry.city.isEmpty())
        set("CITY", carried.city);
    if (p.carries(CarryField::State) && entry.state.isEmpty())
        set("STATE", carried.state);
    if (p.carries(CarryField::Country))
        set("COUNTRY", carried.country);
    if (p.carries(CarryField::Street))
        set("STREET", carried.street);
    if (p.carries(CarryField::Street2))
        set("STREET2", carried.street2);
    if (carried.country.isEmpty() && !p.defaultCountry.isEmpty())
        set("COUNTRY", p.defaultCountry);
    if (p.plugDate)
        set("DATE", toStoredForm(QDate::currentDate()));
    if (p.carries(CarryField::Org))
        set("ORG", carried.org);
    return true;
}

QString AddressMainModel::addFocusField() const {
    const AddingPreferences& p = preferences_;
    if (!p.skips(SkipField::LastName) && TableQVW().text(QStringLiteral("LNAME")).isEmpty())
        return QStringLiteral("LNAME");
    if (!p.skips(SkipField::FirstName) && TableQVW().text(QStringLiteral("FNAME")).isEmpty())
        return QStringLiteral("FNAME");
    const std::pair<SkipField, const char*> rest[] = {
        {SkipField::Middle, "MIDDLE"}, {SkipField::Prefix, "PREFIX"}, {SkipField::Title, "TITLE"}, {SkipField::Org, "ORG"}};
    for (const auto& [skip, field] : rest) {
        if (!p.skips(skip))
            return QLatin1String(field);
    }
    return QStringLiteral("STREET");
}

bool AddressMainModel::SaveButtonClick(const QString& memoText) {
    if (!TableQVW().isEditing())
        return true;
    const QString memo = memoForSaving(memoText);
    // A memo that cannot be read is left as it is: the window showed nothing of it.
    QString unreadable;
    const QString stored = TableQVW().memo(QStringLiteral("MEMO"), &unreadable);
    if (unreadable.isEmpty() && (memo != toStoredMemo(stored) || !memo.isEmpty()))
        TableQVW().setMemo(QStringLiteral("MEMO"), memo);
    if (!TableQVW().post()) {
        dialogs().information(QStringLiteral("The record could not be saved:\n") + TableQVW().lastError());
        return false;
    }
    if (TableQVW().recordCount() == 0 || TableQVW().recNo() == 0)
        ApplyFilter();
    return true;
}

void AddressMainModel::CancelButtonClick() { TableQVW().cancel(); }

bool AddressMainModel::DeleteButtonClick() {
    bool deleted = false;
    if (dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Delete this record?"))) {
        engine::Table* t = TableQVW().table();
        t->setDeletedHidden(false);
        deleted = TableQVW().setLogical(QStringLiteral("ISDEL"), true) && TableQVW().deleteMark();
        t->setDeletedHidden(true);
        TableQVW().prior();
        if (TableQVW().recNo() == 0)
            TableQVW().first();
    }
    if (TableQVW().recordCount() == 0) {
        ApplyFilter();
        TableQVW().first();
    }
    return deleted;
}

bool AddressMainModel::mnuCloneClick() {
    if (!dialogs().question(QStringLiteral("Clone"), QStringLiteral("Clone this record?")))
        return false;
    TableQVW().disableControls();
    QHash<QString, QString> values;
    for (const char* f : kClonedFields)
        values.insert(QLatin1String(f), TableQVW().text(QLatin1String(f)));
    const QString memo = TableQVW().memo(QStringLiteral("MEMO"));
    bool ok = TableQVW().insert();
    for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
        ok = TableQVW().setText(it.key(), it.value());
    if (ok && !memo.isEmpty())
        ok = TableQVW().setMemo(QStringLiteral("MEMO"), memo);
    ok = ok && TableQVW().post();
    if (!ok)
        TableQVW().cancel();
    TableQVW().enableControls();
    if (ok)
        dialogs().information(QStringLiteral("Clone completed. Current record is an exact copy"));
    return ok;
}

void AddressMainModel::ToggleTag() {
    if (!list_.ToggleTag())
        return;
    if (TableQVW().recordCount() == 0) {
        // Nothing is shown any more: the filter is dropped and the record stays current.
        const uint32_t here = TableQVW().recNo();
        ApplyFilter();
        if (!TableQVW().goToRecord(here))
            TableQVW().first();
    } else {
        leaveHiddenRecord();
    }
}

void AddressMainModel::leaveHiddenRecord() {
    engine::Table* t = TableQVW().table();
    if (!t || TableQVW().recNo() == 0 || t->query().empty())
        return;
    const auto shown = t->evalLogical(t->query());
    if (!shown || *shown)
        return;
    // The next record takes its place, as a grid row closes up; at the end the last.
    TableQVW().next();
}

void AddressMainModel::RecordFirstClick() { TableQVW().first(); }
void AddressMainModel::RecordLastClick() { TableQVW().last(); }

void AddressMainModel::RecordNextClick() {
    if (!TableQVW().next())
        emit beep();
}

void AddressMainModel::RecordPrevClick() {
    if (!TableQVW().prior())
        emit beep();
}

bool AddressMainModel::FindTextInMemo(const QString& text, bool fromStart, const std::function<bool()>& cancelled) {
    if (!TableQVW().isOpen())
        return false;
    const QString wanted = upper1252(text.left(255));
    TableQVW().disableControls();
    const uint32_t remembered = TableQVW().recNo();
    bool more = fromStart ? TableQVW().first() : TableQVW().next();
    bool found = false;
    while (more && !found) {
        const QString memo = TableQVW().memo(QStringLiteral("MEMO"));
        found = !memo.isEmpty() && upper1252(memo.left(32767)).contains(wanted);
        if (found || cancelled())
            break;
        more = TableQVW().next();
    }
    if (!found) {
        TableQVW().goToRecord(remembered);
        emit beep();
    }
    TableQVW().enableControls();
    return found;
}

// --- Browse column order -----------------------------------------------------------------

void AddressMainModel::loadColumnOrder() {
    QFile f(homePath(QStringLiteral("sysdata/FIELDS.LST")));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(f.read(64 * 1024)).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int from = TableQVW().fieldIndex(lines[i].trimmed());
        if (from >= 0)
            TableQVW().moveField(from, std::min<int>(i, int(TableQVW().fields().size()) - 1));
    }
}

void AddressMainModel::saveColumnOrder() {
    QByteArray text;
    for (const DatasetField& f : TableQVW().fields())
        text += f.name.toUtf8() + "\r\n";
    QSaveFile f(homePath(QStringLiteral("sysdata/FIELDS.LST")));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text);
        f.commit();
    }
}

void AddressMainModel::setCaption(const QString& caption) {
    caption_ = caption;
    emit captionChanged(caption);
}
