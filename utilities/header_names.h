#pragma once

#include "utilities/column_assignment.h"

#include <QStringList>
#include <QVector>

namespace qorvel {

// True when the first of the sample rows reads like a line of column headings: no cell
// looks like data (an e-mail address, a number, a ZIP code) and enough cells are known
// headings, or, without known headings, every cell is distinct text while the lines
// below hold data in at least one column.
bool looksLikeHeaderRow(const QVector<QStringList>& rows, const QVector<ImportTarget>& targets);

// Assigns columns to targets by their headings, compared without regard to case, spaces
// and punctuation: the targets' own field names and labels, and the headings of common
// contact exports ("First Name", "Company", "E-mail Address", "Business Street", …).
// Where a file has several address groups (business, home, other), only the one with the
// most values in dataRows fills the address fields. A "Job Title" column takes the title, and
// a plain "Title" then means Mr./Ms. and goes to the prefix.
ColumnAssignment assignByHeaders(const QStringList& headers, const QVector<ImportTarget>& targets,
                                 const QVector<QStringList>& dataRows = {});

// Assigns column i to the target whose field is fieldOfColumn[i] (columns past the list,
// or naming no target, stay free): the import of a file the text export wrote.
ColumnAssignment assignByFieldOrder(const QStringList& fieldOfColumn, int columns,
                                    const QVector<ImportTarget>& targets);

}  // namespace qorvel
