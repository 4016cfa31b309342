#pragma once

class QWidget;

namespace qorvel {
class BorrowedTable;
class WingRegistry;
}  // namespace qorvel

namespace qorvel::envelopes {

// "Print Envelopes" from the main window: the envelope window on the borrowed table.
void showEnvelopes(BorrowedTable& borrowed, QWidget* parent);

// The envelopes' entry and their subcommands (`qorvel envelopes list`, `qorvel
// envelopes add`, `qorvel print envelopes`).
void registerWing(WingRegistry& wings);

}  // namespace qorvel::envelopes
