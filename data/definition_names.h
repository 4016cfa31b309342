#pragma once

#include <QString>
#include <QStringList>

namespace qorvel {

class Dataset;

// Label, envelope, letter and report definitions are rows named by their DESCRIPT
// field; the batch commands find them by that name.

// Every definition's name, in the table's order.
QStringList definitionNames(Dataset& definitions);
// Makes the definition of that name current (letter case and blanks around it
// ignored); false when there is none.
bool findDefinition(Dataset& definitions, const QString& name);

}  // namespace qorvel
