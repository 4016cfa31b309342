#pragma once

class QWidget;

namespace qorvel {

class BorrowedTable;
class WingRegistry;

// The Utilities menu's checks and bulk edits and the Dial buttons. Each entry gets
// the table already borrowed under its command's rules (frozen, the condition of the
// run set, filter, order and record given back afterwards) and only shows its window.
void RunDupCheck(BorrowedTable& borrowed, QWidget* parent);
void RunStateZipCheck(BorrowedTable& borrowed, QWidget* parent);
void RunConvertCase(BorrowedTable& borrowed, QWidget* parent);
void RunSearchAndReplace(BorrowedTable& borrowed, QWidget* parent);
void RunDeleteRecords(BorrowedTable& borrowed, QWidget* parent);
// PHONE (Dial Phone 1) or PHONE2 (Dial Phone 2) of the current record.
void RunPhoneDialer(BorrowedTable& borrowed, QWidget* parent);

namespace maintenance {
// Enables the commands above in the main window.
void registerWing(WingRegistry& wings);
}  // namespace maintenance

}  // namespace qorvel
