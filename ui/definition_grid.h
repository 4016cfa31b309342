#pragma once

class QTableView;
class QWidget;

namespace qorvel {

// The list of a print window's definitions ("Definitions"): whole rows, one chosen at
// a time, read only, no row numbers, the last column taking the rest of the width.
QTableView* makeDefinitionGrid(QWidget* parent);

}  // namespace qorvel
