#include "table_leftovers.h"

#include "engine/sibling_file.h"

#include <QFile>

namespace qorvel {

QStringList moveAsideLeftovers(const QString& tablePath) {
    QStringList moved;
    for (const char* ext : {".FPT", ".CDX"}) {
        bool exists = false;
        const QString file = QString::fromStdString(engine::siblingFile(tablePath.toStdString(), ext, &exists));
        if (!exists)
            continue;
        QString aside = file + QStringLiteral(".old");
        for (int n = 2; QFile::exists(aside); ++n)
            aside = file + QStringLiteral(".old") + QString::number(n);
        if (QFile::rename(file, aside))
            moved << aside;
    }
    return moved;
}

}  // namespace qorvel
