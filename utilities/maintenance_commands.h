#pragma once

#include "utilities/lent_address_list.h"

class QWidget;

namespace qorvel {

// The Utilities menu's commands and the Dial buttons: one entry each for the main
// window's command table.
//
// ADAPTER: until the launching protocol is in data/, each entry does only what is
// particular to its window: its own precondition, the condition its run needs, and
// showing it. Freezing the main window, saving and restoring its filter, order and
// record, refreshing its buttons and removing a left-over "_chkdup.idx" belong to
// the launcher that calls these.
void RunDupCheck(LentAddressList& list, QWidget* parent);
// Refused with a message when sysdata/CSZ.DBF is missing.
void RunStateZipCheck(LentAddressList& list, QWidget* parent);
void RunConvertCase(LentAddressList& list, QWidget* parent);
void RunSearchAndReplace(LentAddressList& list, QWidget* parent);
void RunDeleteRecords(LentAddressList& list, QWidget* parent);
// number: PHONE or PHONE2 of the current record.
void RunPhoneDialer(const QString& number, QWidget* parent);

}  // namespace qorvel
