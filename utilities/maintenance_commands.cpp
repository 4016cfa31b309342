#include "maintenance_commands.h"

#include "data/address_list.h"
#include "data/dialog_service.h"
#include "data/wing_registry.h"
#include "utilities/bulk_edit_case_window.h"
#include "utilities/bulk_edit_delete_window.h"
#include "utilities/bulk_edit_replace_window.h"
#include "utilities/dup_check_window.h"
#include "utilities/phone_dialer_window.h"
#include "utilities/state_zip_check_window.h"

namespace qorvel {

namespace {

template <class Window>
void show(BorrowedTable& borrowed, QWidget* parent) {
    Window w(borrowed.list(), parent);
    dialogs().showWindow(w);
}

}  // namespace

void RunDupCheck(BorrowedTable& borrowed, QWidget* parent) { show<TDupCheck>(borrowed, parent); }
void RunStateZipCheck(BorrowedTable& borrowed, QWidget* parent) { show<TStateZipCheck>(borrowed, parent); }
void RunConvertCase(BorrowedTable& borrowed, QWidget* parent) { show<TConvertToUpper>(borrowed, parent); }
void RunSearchAndReplace(BorrowedTable& borrowed, QWidget* parent) { show<TSearchAndReplace>(borrowed, parent); }
void RunDeleteRecords(BorrowedTable& borrowed, QWidget* parent) { show<TDeleteRecords>(borrowed, parent); }

void RunPhoneDialer(BorrowedTable& borrowed, QWidget* parent) {
    const bool second = borrowed.command() == LaunchCommand::DialPhone2;
    TQVDialer w(borrowed.table().text(second ? QStringLiteral("PHONE2") : QStringLiteral("PHONE")), parent);
    dialogs().showWindow(w);
}

namespace maintenance {

void registerWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::DuplicateCheck, RunDupCheck);
    wings.addEntry(LaunchCommand::StateZipCheck, RunStateZipCheck);
    wings.addEntry(LaunchCommand::ConvertCase, RunConvertCase);
    wings.addEntry(LaunchCommand::SearchReplace, RunSearchAndReplace);
    wings.addEntry(LaunchCommand::DeleteRecords, RunDeleteRecords);
    wings.addEntry(LaunchCommand::DialPhone1, RunPhoneDialer);
    wings.addEntry(LaunchCommand::DialPhone2, RunPhoneDialer);
}

}  // namespace maintenance

}  // namespace qorvel
