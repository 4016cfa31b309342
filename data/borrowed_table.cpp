#include "borrowed_table.h"

#include "data/address_list.h"
#include "data/address_table.h"
#include "data/program_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace qorvel {

namespace {

enum class Need { OpenTable, VisibleRecord };
// The engine condition while the command runs.
enum class RunCondition { Unchanged, NotDeleted, FilterAlone, NoCondition };

}  // namespace

// One command's row of the launching protocol.
struct BorrowedTable::Rules {
    LaunchCommand command;
    bool printerCheck;      // the printer presence check comes first
    bool printing;          // the program's printer is remembered, and afterwards selected again
    bool releasePrinter;    // afterwards the printer device's settings are let go too
    bool extraFields;       // the name and address fields are computed while it runs
    Need need;
    const char* unmetNeed;  // said when the need is not met; nullptr: nothing is said
    const char* requiredFile;  // a file of sysdata/ that must be there
    const char* fileMissing;
    bool freeze;
    bool restoreRecord;
    bool restoreCondition;
    RunCondition during;
    bool keepDirectory;     // the working directory is put back afterwards
    bool handOverFile;      // the main table closed and the file opened by the command alone
    const char* cannotOpen;
    bool applyFilter;       // afterwards
    bool firstRecord;       // afterwards
    const char* removeFile; // a work file of the program directory removed afterwards
};

namespace {

using R = BorrowedTable;
constexpr const char* kNeedTable = "You need to have a database file open first";

// clang-format off
const std::array<R::Rules, 19> kRules = {{
    // command                       prnChk print  release extra  need               unmetNeed
    //   requiredFile fileMissing   freeze record cond  during                     dir    file   cannotOpen
    //   filter first  removeFile
    {LaunchCommand::Labels,          true,  true,  true,  true,  Need::VisibleRecord, nullptr,
       nullptr, nullptr,            true,  true,  true,  RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::Letters,         true,  true,  false, false, Need::VisibleRecord, nullptr,
       nullptr, nullptr,            true,  false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::Envelopes,       true,  true,  true,  true,  Need::VisibleRecord, nullptr,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::Reports,         true,  true,  true,  true,  Need::VisibleRecord, nullptr,
       nullptr, nullptr,            true,  true,  true,  RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::CurrentRecord,   true,  false, false, false, Need::VisibleRecord, nullptr,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::ZipCounts,       true,  false, false, false, Need::OpenTable,     nullptr,
       nullptr, nullptr,            true,  false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::StateZipCheck,   false, false, false, false, Need::OpenTable,     nullptr,
       "sysdata/CSZ.DBF",
       "The file CSZ.DBF has been removed from the SYSDATA directory. Unable to continue.",
                                    true,  false, true,  RunCondition::NotDeleted,  false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::DuplicateCheck,  false, false, false, false, Need::OpenTable,     nullptr,
       nullptr, nullptr,            true,  false, false, RunCondition::NotDeleted,  false, false, nullptr,
       true,  false, "_chkdup.idx"},
    {LaunchCommand::ConvertCase,     false, false, false, false, Need::OpenTable,     nullptr,
       nullptr, nullptr,            true,  true,  false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::DeleteRecords,   false, false, false, false, Need::OpenTable,     nullptr,
       nullptr, nullptr,            true,  false, false, RunCondition::FilterAlone, false, false, nullptr,
       true,  true,  nullptr},
    {LaunchCommand::SearchReplace,   false, false, false, false, Need::OpenTable,     nullptr,
       nullptr, nullptr,            true,  false, false, RunCondition::FilterAlone, false, false, nullptr,
       true,  true,  nullptr},
    {LaunchCommand::Export,          false, false, false, false, Need::VisibleRecord,
       "No active records for current filter. Nothing to copy",
       nullptr, nullptr,            true,  true,  false, RunCondition::Unchanged,   true,  false, nullptr,
       false, false, nullptr},
    {LaunchCommand::AsciiImport,     false, false, false, false, Need::OpenTable,     kNeedTable,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   true,  true,
       "Unknown error. Unable to do ASCII import at this time",
       true,  true,  nullptr},
    {LaunchCommand::DbfImport,       false, false, false, false, Need::OpenTable,     kNeedTable,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   true,  true,
       "Unknown error. Unable to do DBF import at this time",
       true,  true,  nullptr},
    {LaunchCommand::Import1xDbf,     false, false, false, false, Need::OpenTable,     kNeedTable,
       nullptr, nullptr,            true,  false, false, RunCondition::NoCondition, true,  false, nullptr,
       true,  false, nullptr},
    {LaunchCommand::Import2xDbf,     false, false, false, false, Need::OpenTable,     kNeedTable,
       nullptr, nullptr,            true,  false, false, RunCondition::NoCondition, true,  false, nullptr,
       true,  false, nullptr},
    {LaunchCommand::RebuildIndexes,  false, false, false, false, Need::OpenTable,     kNeedTable,
       nullptr, nullptr,            true,  false, false, RunCondition::Unchanged,   false, false, nullptr,
       true,  true,  nullptr},
    {LaunchCommand::DialPhone1,      false, false, false, false, Need::VisibleRecord, nullptr,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
    {LaunchCommand::DialPhone2,      false, false, false, false, Need::VisibleRecord, nullptr,
       nullptr, nullptr,            false, false, false, RunCondition::Unchanged,   false, false, nullptr,
       false, false, nullptr},
}};
// clang-format on

const R::Rules& rulesOf(LaunchCommand command) {
    for (const R::Rules& r : kRules) {
        if (r.command == command)
            return r;
    }
    return kRules.front();
}

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

BorrowedTable::BorrowedTable(AddressList& list, LaunchCommand command, PrinterSystem& printers)
    : list_(list), command_(command), printers_(printers), rules_(rulesOf(command)) {
    if (preconditionsHold())
        handOver();
}

bool BorrowedTable::preconditionsHold() {
    const Dataset& t = list_.dataset();
    if (t.isEditing()) {
        refuse(Refusal::EditPending, {});
    } else if (Status printers = rules_.printerCheck ? PrinterPresenceCheck(printers_) : Status::Ok(); !printers) {
        refuse(Refusal::NoPrinter, printers.message());
    } else if (!t.isOpen()) {
        refuse(Refusal::NoTable, text(rules_.unmetNeed));
    } else if (rules_.need == Need::VisibleRecord && t.recordCount() == 0) {
        refuse(Refusal::NoRecords, text(rules_.unmetNeed));
    } else if (rules_.requiredFile && !QFileInfo::exists(homePath(QString::fromLatin1(rules_.requiredFile)))) {
        refuse(Refusal::FileMissing, text(rules_.fileMissing));
    }
    return status_.ok();
}

BorrowedTable::~BorrowedTable() { (void)giveBack(); }

Dataset& BorrowedTable::table() { return importTable_ ? *importTable_ : list_.dataset(); }

void BorrowedTable::refuse(Refusal why, const QString& message) {
    refusal_ = why;
    status_ = Status::Error(message);
}

void BorrowedTable::handOver() {
    handedOver_ = true;
    Dataset& t = list_.dataset();
    if (rules_.keepDirectory)
        savedDirectory_ = QDir::currentPath();
    list_.setButtonUpdating(false);
    if (rules_.freeze) {
        t.disableControls();
        frozen_ = true;
    }
    savedCondition_ = t.query();
    savedRecord_ = t.recNo();
    if (rules_.printing)
        savedPrinter_ = printers_.printerIndex();
    if (rules_.extraFields)
        list_.SetExtraFields(true);
    switch (rules_.during) {
    case RunCondition::Unchanged: break;
    case RunCondition::NotDeleted: t.setQuery(QStringLiteral("!ISDEL")); break;
    case RunCondition::FilterAlone: t.setQuery(list_.filterExpression()); break;
    case RunCondition::NoCondition: t.setQuery(QString()); break;
    }
    if (rules_.handOverFile) {
        // The import writes the file on its own: the main copy lets go of it, and the
        // import's table object shows the fields as the main one labels them.
        importedFile_ = list_.fileName();
        list_.close();
        importTable_ = std::make_unique<Dataset>();
        defineAddressFields(*importTable_);
        for (const DatasetField& f : t.fields()) {
            if (f.calculated)
                continue;
            if (DatasetField* mine = importTable_->field(f.name)) {
                mine->displayLabel = f.displayLabel;
                mine->visible = f.visible;
            }
        }
        if (!OpenTableFile(importedFile_, *importTable_))
            refuse(Refusal::CannotOpen, text(rules_.cannotOpen));
    }
}

Status BorrowedTable::giveBack() {
    if (!handedOver_)
        return Status::Ok();
    handedOver_ = false;
    Status result;
    Dataset& t = list_.dataset();
    if (importTable_) {
        importTable_->close();
        importTable_.reset();
        if (rules_.keepDirectory)
            QDir::setCurrent(savedDirectory_);
        result = list_.OpenQVWDBF(importedFile_);
    }
    if (t.isOpen()) {
        // The order first: the record moves below are meant in the user's order.
        list_.SetCurrentOrder(list_.currentTag());
        if (rules_.restoreCondition && t.query() != savedCondition_)
            t.setQuery(savedCondition_);
        if (rules_.applyFilter)
            (void)list_.ApplyFilter();  // the criteria were taken before; only "matched nothing" can come of it
        if (rules_.restoreRecord && savedRecord_ != 0 && !t.goToRecord(savedRecord_))
            t.first();
        if (rules_.firstRecord)
            t.first();
    }
    if (frozen_)
        t.enableControls();
    if (rules_.removeFile)
        QFile::remove(homePath(QString::fromLatin1(rules_.removeFile)));
    if (rules_.keepDirectory && !savedDirectory_.isEmpty())
        QDir::setCurrent(savedDirectory_);
    if (rules_.extraFields)
        list_.SetExtraFields(false);
    if (rules_.printing) {
        printers_.setPrinterIndex(-1);
        if (savedPrinter_ >= 0 && savedPrinter_ < printers_.printerCount())
            printers_.setPrinterIndex(savedPrinter_);
        if (rules_.releasePrinter)
            printers_.releaseDevice();
    }
    list_.setButtonUpdating(true);
    return result;
}

}  // namespace qorvel
