#pragma once

#include "data/printer_presence.h"
#include "data/status.h"

#include <QString>
#include <memory>

namespace qorvel {

class AddressList;
class Dataset;

// The commands that run a window (or a batch job) over the open address list.
enum class LaunchCommand {
    Labels,
    Letters,
    Envelopes,
    Reports,
    CurrentRecord,
    ZipCounts,
    StateZipCheck,
    DuplicateCheck,
    ConvertCase,
    DeleteRecords,
    SearchReplace,
    Export,
    AsciiImport,
    DbfImport,
    Import1xDbf,
    Import2xDbf,
    RebuildIndexes,
    DialPhone1,
    DialPhone2,
};

// Hands the open address list to one command for its run and takes it back: the
// launching protocol. The constructor checks the command's preconditions and, when
// they hold, hands the table over (button updating off, controls frozen, condition
// and record saved, the condition for the run set, and what printing and imports
// need besides). The destructor gives everything back as the command's rules say,
// whatever became of the run: filter, order and, where the rules say so, the
// current record; printers; the working directory; for an import the table itself.
//
//   BorrowedTable borrowed(list, LaunchCommand::Labels);
//   if (!borrowed) { show borrowed.status().message() unless empty; return; }
//   ... run the window on borrowed.table() ...
class BorrowedTable {
public:
    // Why a command did not run.
    enum class Refusal { None, NoTable, NoRecords, EditPending, NoPrinter, FileMissing, CannotOpen };

    BorrowedTable(AddressList& list, LaunchCommand command, PrinterSystem& printers = printerSystem());
    // Gives the table back if giveBack() did not.
    ~BorrowedTable();
    BorrowedTable(const BorrowedTable&) = delete;
    BorrowedTable& operator=(const BorrowedTable&) = delete;

    // Ok when the command may run; else why not. An empty message: refused without
    // one (the window beeps, or the printing command just does nothing).
    const Status& status() const { return status_; }
    explicit operator bool() const { return status_.ok(); }
    Refusal refusal() const { return refusal_; }

    LaunchCommand command() const { return command_; }
    AddressList& list() { return list_; }
    // The table the command works on: the list's own, or for the two imports the
    // import's own table object, opened exclusively on the same file.
    Dataset& table();

    // Gives the table back now; an error when the table could not be opened again
    // after an import. Once only; later calls do nothing.
    Status giveBack();

    struct Rules;

private:
    bool preconditionsHold();
    void refuse(Refusal why, const QString& message);
    void handOver();

    AddressList& list_;
    LaunchCommand command_;
    PrinterSystem& printers_;
    const Rules& rules_;
    Status status_;
    Refusal refusal_ = Refusal::None;

    // What the hand-over did, so that exactly that is given back.
    bool handedOver_ = false;
    bool frozen_ = false;
    QString savedCondition_;
    uint32_t savedRecord_ = 0;
    int savedPrinter_ = -1;
    QString savedDirectory_;
    QString importedFile_;
    std::unique_ptr<Dataset> importTable_;
};

}  // namespace qorvel
