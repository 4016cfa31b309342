#pragma once

class QWidget;

namespace qorvel {
class BorrowedTable;
class WingRegistry;
}  // namespace qorvel

namespace qorvel::labels {

// "Print Labels" from the main window: the set-up window on the borrowed table.
void showLabelSetup(BorrowedTable& borrowed, QWidget* parent);

// The labels' entry and their subcommands (`qorvel labels list`, `qorvel labels
// add`, `qorvel print labels`).
void registerWing(WingRegistry& wings);

}  // namespace qorvel::labels
