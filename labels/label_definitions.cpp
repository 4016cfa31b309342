#include "label_definitions.h"

#include "data/dataset.h"
#include "data/program_directory.h"
#include "labels/label_definition.h"
#include "labels/label_run.h"
#include "layout/base_panel.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace qorvel::labels {

namespace {

Status failed(const QString& message) { return Status::Error(message); }

enum class Store { Append, Current };

// Writes the definition into a new record or the current one and posts it; on
// failure the table is left as it was.
Status storeDefinition(Dataset& labels, const LabelDefinition& d, Store where) {
    const bool ready = where == Store::Append ? labels.insert() : labels.edit();
    if (!ready || !WriteLabelSetup(d, labels) || !labels.post()) {
        const QString why = labels.lastError();
        labels.cancel();
        return failed(why);
    }
    return Status::Ok();
}

// Another definition of the table (deleted ones aside) also names this layout file.
bool layoutFileShared(const Dataset& labels, const QString& fileName) {
    const engine::Table* t = labels.table();
    const DatasetField* binary = labels.field(QStringLiteral("BINARY"));
    if (!t || !binary)
        return false;
    const uint32_t current = t->recNo();
    for (uint32_t recno = 1; recno <= t->recordCount(); ++recno) {
        if (recno != current && !t->deletedAt(recno) &&
            QString::fromStdString(t->stringAt(recno, binary->engineIndex)).compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString nextLayoutFileName(const QString& folder) {
    // Names compared in upper case: a folder copied from Windows may spell them otherwise.
    QSet<QString> taken;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        taken.insert(name.toUpper());
    for (int n = 1; n <= 99999; ++n) {
        const QString name = QStringLiteral("BIN%1.L").arg(n, 5, 10, QLatin1Char('0'));
        if (!taken.contains(name))
            return name;
    }
    return QStringLiteral("BIN00000.L");
}

QString layoutFilePath(const QString& fileName) { return homePath(QStringLiteral("sysdata/") + fileName); }

Status addDefinition(Dataset& labels, LabelDefinition& d, layout::TGBasePanel& surface) {
    d.layoutFile = nextLayoutFileName(homePath(QStringLiteral("sysdata")));
    const QString path = layoutFilePath(d.layoutFile);
    surface.PrepareAllForSave();
    if (engine::Status st = surface.SaveLayout(path); !st)
        return Status::From(st);
    if (Status st = storeDefinition(labels, d, Store::Append); !st) {
        QFile::remove(path);
        return st;
    }
    return Status::Ok();
}

Status updateDefinition(Dataset& labels, const LabelDefinition& d) { return storeDefinition(labels, d, Store::Current); }

Status cloneDefinition(Dataset& labels, layout::TGBasePanel& surface) {
    surface.ClearElements();
    LabelDefinition d = ReadLabelSetup(labels);
    const QString from = layoutFilePath(d.layoutFile);
    if (d.layoutFile.isEmpty() || !QFile::exists(from))
        return failed(kLayoutFileRemoved);
    if (engine::Status st = surface.LoadLayout(from); !st) {
        surface.ClearElements();
        return Status::From(st);
    }
    d.description = (QStringLiteral("Clone of :") + d.description).left(LabelDefinition::kDescriptionLength);
    return addDefinition(labels, d, surface);
}

Status deleteDefinition(Dataset& labels) {
    const LabelDefinition d = ReadLabelSetup(labels);
    // A layout file some other definition still prints from stays.
    const bool keepFile = d.layoutFile.isEmpty() || layoutFileShared(labels, d.layoutFile);
    if (!labels.deleteMark())
        return failed(labels.lastError());
    if (!keepFile) {
        const QString path = layoutFilePath(d.layoutFile);
        if (QFile::exists(path) && !QFile::remove(path))
            return failed(QStringLiteral("The definition is deleted, but its layout file %1 could not be removed.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    return Status::Ok();
}

}  // namespace qorvel::labels
