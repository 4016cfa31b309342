#include "data/definition_names.h"

#include "data/dataset.h"

namespace qorvel {

namespace {
const QString kName = QStringLiteral("DESCRIPT");
}

QStringList definitionNames(Dataset& definitions) {
    QStringList names;
    for (bool more = definitions.first(); more; more = definitions.next())
        names << definitions.text(kName);
    return names;
}

bool findDefinition(Dataset& definitions, const QString& name) {
    for (bool more = definitions.first(); more; more = definitions.next())
        if (definitions.text(kName).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace qorvel
