#include "maintenance_commands.h"

#include "data/dialog_service.h"
#include "utilities/bulk_edit_case_window.h"
#include "utilities/bulk_edit_delete_window.h"
#include "utilities/bulk_edit_replace_window.h"
#include "utilities/dup_check_window.h"
#include "utilities/phone_dialer_window.h"
#include "utilities/state_zip_check_window.h"

namespace qorvel {

namespace {

// The checks examine every record that is not soft-deleted, whatever the filter.
const QString kNotDeleted = QStringLiteral("!ISDEL");

}  // namespace

void RunDupCheck(LentAddressList& list, QWidget* parent) {
    list.table.setQuery(kNotDeleted);
    TDupCheck w(list, parent);
    dialogs().showWindow(w);
}

void RunStateZipCheck(LentAddressList& list, QWidget* parent) {
    if (!StateZipTablePresent())
        return;
    list.table.setQuery(kNotDeleted);
    TStateZipCheck w(list, parent);
    dialogs().showWindow(w);
}

void RunConvertCase(LentAddressList& list, QWidget* parent) {
    TConvertToUpper w(list, parent);
    dialogs().showWindow(w);
}

// These two run with the filter alone: records the filter shows, soft-deleted or not.
void RunSearchAndReplace(LentAddressList& list, QWidget* parent) {
    list.table.setQuery(list.filterExpression);
    TSearchAndReplace w(list, parent);
    dialogs().showWindow(w);
}

void RunDeleteRecords(LentAddressList& list, QWidget* parent) {
    list.table.setQuery(list.filterExpression);
    TDeleteRecords w(list, parent);
    dialogs().showWindow(w);
}

void RunPhoneDialer(const QString& number, QWidget* parent) {
    TQVDialer w(number, parent);
    dialogs().showWindow(w);
}

}  // namespace qorvel
