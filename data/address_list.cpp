#include "address_list.h"

#include "data/address_table.h"
#include "data/misc_settings.h"
#include "data/settings_file.h"
#include "data/sort_orders.h"
#include "data/tag_id.h"
#include "data/upper_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qorvel {

namespace {

// CheckValidIndex asks for the tags in this order and stops at the first missing one.
const char* const kCheckedTags[] = {"NAME",   "LNAME",    "FNAME",  "TITLE",    "ORG",    "STREET", "STREET2",
                                    "CITY",   "STATE",    "ZIP",    "COUNTRY",  "PHONE",  "PHONE2", "EMAIL",
                                    "FAX",    "DATE",     "CODES",  "PREFIX",   "MIDDLE", "USER1",  "USER2",
                                    "DELETED", "STATEZIP", "ISDEL", "NOTISDEL", "TAG"};

const QString kNotDeleted = QStringLiteral("!ISDEL");

}  // namespace

AddressList::AddressList(QObject* parent) : QObject(parent) {
    defineAddressFields(table_);
    table_.setCalcFields([this](const RowReader& row, QHash<QString, QVariant>& out) {
        addressCalcFields(row, tagId_, extraFields_, out);
    });
    connect(&table_, &Dataset::indexFailed, this, &AddressList::noteIndexFailure);
}

AddressList::~AddressList() = default;

// --- Opening --------------------------------------------------------------------------

Status AddressList::OpenQVWDBF(const QString& path) {
    if (path.isEmpty())
        return Status::Error(QStringLiteral("No file was given to open"));
    table_.disableControls();
    if (table_.isOpen())
        table_.setQuery(QString());
    opening_ = true;
    indexFailed_ = false;
    const Status opened = OpenTableFile(path, table_);
    if (opened && !CheckValidIndex() && !offerIndexRepair(path))
        table_.close();
    if (table_.isOpen()) {
        fileName_ = path;
        afterOpen();
        // A tag is checked when first used: the sort order and the filter just used
        // them. A damaged one takes the same road as a missing index, never a short list.
        if (indexFailed_) {
            indexFailed_ = false;
            if (offerIndexRepair(path))
                afterOpen();
            else
                table_.close();
        }
    }
    if (!table_.isOpen()) {
        table_.close();
        forget();
    }
    opening_ = false;
    table_.enableControls();
    emit tableChanged();
    if (!opened)
        return Status::Error(QStringLiteral("Unable to open ") + path +
                             QStringLiteral("\n\n * May not be a Qorvel file.\n * May be in use by another program or user") +
                             (opened.message().isEmpty() ? QString() : QStringLiteral("\n\n") + opened.message()));
    return Status::Ok();
}

void AddressList::afterOpen() {
    SetOrderTo(QStringLiteral("Last Name"));
    reapplyFilter();
    table_.first();
}

bool AddressList::offerIndexRepair(const QString& path) { return repairIndex && repairIndex(path) && CheckValidIndex(); }

void AddressList::noteIndexFailure() {
    if (indexFailed_)
        return;
    indexFailed_ = true;
    // Answered once the command that met it has ended; opening answers it itself.
    if (!opening_)
        QMetaObject::invokeMethod(this, &AddressList::answerIndexFailure, Qt::QueuedConnection);
}

void AddressList::answerIndexFailure() {
    if (!indexFailed_)
        return;
    if (table_.isEditing()) {
        // Never in the middle of an edit (a rebuild would drop it): answered once it ends.
        connect(
            &table_, &Dataset::stateChanged, this,
            [this] { QMetaObject::invokeMethod(this, &AddressList::answerIndexFailure, Qt::QueuedConnection); },
            Qt::SingleShotConnection);
        return;
    }
    indexFailed_ = false;
    if (!table_.isOpen() || table_.indexProblem().isEmpty())
        return;
    table_.disableControls();
    if (offerIndexRepair(fileName_)) {
        // As after "Rebuild Indexes": the sort order and the filter again, from the top.
        SetOrderTo(sortName_);
        reapplyFilter();
        table_.first();
    } else {
        // Without its index the table is still whole in the order of the file.
        currentTag_.clear();
        sortName_ = QStringLiteral("Record Number");
        emit sortChanged();
        emit table_.rowsChanged();
    }
    table_.enableControls();
    emit tableChanged();
}

void AddressList::close() {
    table_.close();
    forget();
    emit tableChanged();
}

void AddressList::forget() {
    fileName_.clear();
    indexValid_ = false;
    currentTag_.clear();
    sortName_.clear();
    emit sortChanged();
}

bool AddressList::CheckValidIndex() {
    indexValid_ = false;
    engine::Table* t = table_.table();
    if (!t)
        return false;
    for (const char* tag : kCheckedTags) {
        if (t->tagArea(tag) == 0)
            return false;
    }
    indexValid_ = true;
    return true;
}

// --- Tag id and calculated fields --------------------------------------------------------

void AddressList::loadTagId() {
    auto file = settingsFile();
    tagId_ = misc_settings::loadTagId(file);
}

void AddressList::ClearTags() {
    tagId_ = NewTagId();
    auto file = settingsFile();
    misc_settings::saveTagId(file, tagId_);
    reapplyFilter();
    table_.refresh();
    emit table_.rowsChanged();
}

void AddressList::SetExtraFields(bool visible) {
    extraFields_ = visible;
    qorvel::SetExtraFields(table_, visible);
}

// --- Sort order ----------------------------------------------------------------------------

void AddressList::SetCurrentOrder(const QString& tag) {
    currentTag_ = tag;
    if (!table_.isOpen())
        return;
    if (tag.isEmpty()) {
        table_.setOrder(0);
    } else if (!table_.setOrderByName(tag) && !table_.indexProblem().isEmpty()) {
        // The index was given up earlier and its rebuild declined: offered again.
        noteIndexFailure();
    }
}

void AddressList::SetOrderTo(const QString& sortName) {
    const SortOrder* s = sortOrderNamed(sortName);
    if (!s)
        return;
    SetCurrentOrder(QString::fromLatin1(s->tag));
    sortName_ = sortName;
    emit sortChanged();
}

QString AddressList::sortStatus() const {
    return sortName_.isEmpty() ? QString() : QStringLiteral("Sorted by ") + sortName_;
}

bool AddressList::search(const QString& sortName, const QString& text) {
    if (text.isEmpty() || !table_.isOpen())
        return false;
    SetOrderTo(sortName);
    engine::Table* t = table_.table();
    const uint32_t remembered = table_.recNo();
    t->setExact(false);
    t->setSoftSeek(true);
    const bool found = table_.seek(upper1252(text));
    if (!found)
        table_.goToRecord(remembered);
    t->setSoftSeek(false);
    return found;
}

// --- Filter --------------------------------------------------------------------------------

QString AddressList::BuildQueryString() const { return qorvel::BuildQueryString(criteria_, tagId_); }

QString AddressList::filterCondition() const {
    return filterExpression_.isEmpty() ? kNotDeleted : filterExpression_ + QStringLiteral(".and. ") + kNotDeleted;
}

void AddressList::ClearQueryVars() {
    criteria_.clear();
    filterExpression_.clear();
}

Result<int> AddressList::ApplyFilter() {
    if (!table_.isOpen())
        return 0;
    const QString e = BuildQueryString();
    Result<int> result = 0;
    if (e.isEmpty()) {
        filterExpression_.clear();
        table_.setQuery(kNotDeleted);
    } else if (e.size() + 12 > 255) {
        table_.setQuery(kNotDeleted);
        ClearQueryVars();
        result = Status::Error(QStringLiteral("Sorry - filter is too complex.Please simplify it."));
    } else if (!table_.setQuery(e + QStringLiteral(".and. ") + kNotDeleted)) {
        // The engine cannot read it (a character no table holds, say): keep what was in force.
        result = Status::Error(QStringLiteral("The filter cannot be used:\n") + table_.lastError() +
                               QStringLiteral("\n\nThe previous filter stays in force."));
        table_.setQuery(filterCondition());
    } else if (table_.recordCount() == 0) {
        ClearQueryVars();
        table_.setQuery(kNotDeleted);
    } else {
        filterExpression_ = e;
        result = int(table_.recordCount());
    }
    emit filterChanged();
    return result;
}

void AddressList::reapplyFilter() { (void)ApplyFilter(); }

void AddressList::clearFilter() {
    ClearQueryVars();
    reapplyFilter();
    table_.first();
}

QString AddressList::filterStatus() const {
    if (!table_.isOpen())
        return {};
    const uint32_t n = table_.recordCount();
    if (filterSet())
        return QString::number(n) + QStringLiteral(" filter matches");
    if (n > 0)
        return QString::number(n) + QStringLiteral(" records (no filter)");
    return QStringLiteral("No records");
}

Status AddressList::SaveFilterTo(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(filterFileText(criteria_)) < 0 || !f.commit())
        return Status::Error(QStringLiteral("Unable to write ") + path + QStringLiteral(":\n") + f.errorString());
    return Status::Ok();
}

Result<bool> AddressList::RestoreFilterFrom(const QString& path) {
    const Status notAFilter = Status::Error(QStringLiteral("Must be a Filter (.FLT) file"));
    if (QFileInfo(path).suffix().compare(QLatin1String("FLT"), Qt::CaseInsensitive) != 0)
        return notAFilter;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("Unable to read ") + path + QStringLiteral(":\n") + f.errorString());
    const auto read = parseFilterFile(f.read(64 * 1024 + 1));
    if (!read)
        return notAFilter;
    criteria_.texts = read->texts;
    if (auto applied = ApplyFilter(); !applied)
        return applied.status();
    return read->complete;
}

// --- Button updating ---------------------------------------------------------------------------

void AddressList::setButtonUpdating(bool on) {
    if (buttonUpdating_ == on)
        return;
    buttonUpdating_ = on;
    emit buttonUpdatingChanged(on);
}

}  // namespace qorvel
