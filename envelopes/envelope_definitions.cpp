#include "envelopes/envelope_definitions.h"

#include "data/dataset.h"
#include "data/program_directory.h"
#include "envelopes/envelope_definition.h"
#include "layout/base_panel.h"

#include <QDir>
#include <QFile>

namespace qorvel::envelopes {

namespace {

Status failed(const QString& message) { return Status::Error(message); }

// The BINARY value of every record not deleted, with its record number.
template <typename Visit>
void eachLayoutName(const Dataset& envelopes, Visit visit) {
    const engine::Table* t = envelopes.table();
    const DatasetField* binary = envelopes.field(QStringLiteral("BINARY"));
    if (!t || !binary)
        return;
    for (uint32_t recno = 1; recno <= t->recordCount(); ++recno)
        if (!t->deletedAt(recno))
            visit(recno, QString::fromStdString(t->stringAt(recno, binary->engineIndex)).trimmed().toUpper());
}

// Copies a file in blocks of 2048 bytes; a copy that fails half-way is removed.
Status copyLayoutFile(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("The layout file %1 cannot be read: %2").arg(QDir::toNativeSeparators(from), in.errorString()));
    if (!out.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("The layout file %1 cannot be written: %2").arg(QDir::toNativeSeparators(to), out.errorString()));
    char block[2048];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n == 0)
            break;
        if (n < 0 || out.write(block, n) != n) {
            const QString why = n < 0 ? in.errorString() : out.errorString();
            out.close();
            QFile::remove(to);
            return failed(QStringLiteral("The layout file could not be copied to %1: %2").arg(QDir::toNativeSeparators(to), why));
        }
    }
    return Status::Ok();
}

enum class Store { Append, Current };

Status store(Dataset& envelopes, const EnvelopeDefinition& d, Store where) {
    const bool ready = where == Store::Append ? envelopes.insert() : envelopes.edit();
    if (!ready || !WriteEnvelopeSetup(d, envelopes) || !envelopes.post()) {
        const QString why = envelopes.lastError();
        envelopes.cancel();
        return failed(why);
    }
    return Status::Ok();
}

}  // namespace

QString NextEnvelopeBinaryName(const QString& folder, const QSet<QString>& inUse) {
    // Compared in upper case: a folder copied from Windows may spell them otherwise.
    QSet<QString> taken = inUse;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        taken.insert(name.toUpper());
    for (int n = 1; n <= 99999; ++n) {
        const QString name = QStringLiteral("BIN%1.E").arg(n, 5, 10, QLatin1Char('0'));
        if (!taken.contains(name))
            return name;
    }
    return QStringLiteral("BIN00000.E");
}

QString envelopeLayoutPath(const QString& fileName) { return homePath(QStringLiteral("sysdata/") + fileName); }

QSet<QString> layoutNamesInUse(const Dataset& envelopes) {
    QSet<QString> names;
    eachLayoutName(envelopes, [&names](uint32_t, const QString& name) {
        if (!name.isEmpty())
            names.insert(name);
    });
    return names;
}

QString nextLayoutName(const Dataset& envelopes, const QString& released) {
    QSet<QString> inUse = layoutNamesInUse(envelopes);
    inUse.remove(released.trimmed().toUpper());
    return NextEnvelopeBinaryName(homePath(QStringLiteral("sysdata")), inUse);
}

Status saveEnvelopeDefinition(Dataset& envelopes, EnvelopeDefinition& d, layout::TGBasePanel& surface) {
    if (d.layoutFile.isEmpty())
        d.layoutFile = nextLayoutName(envelopes);
    const QString path = envelopeLayoutPath(d.layoutFile);
    const bool existed = QFile::exists(path);
    surface.PrepareAllForSave();
    if (engine::Status st = surface.SaveLayout(path); !st)
        return Status::From(st);
    if (Status st = store(envelopes, d, d.isNew ? Store::Append : Store::Current); !st) {
        if (!existed)
            QFile::remove(path);
        return st;
    }
    return Status::Ok();
}

Status cloneEnvelopeDefinition(Dataset& envelopes) {
    EnvelopeDefinition d = ReadEnvelopeSetup(envelopes);
    const QString oldName = d.layoutFile, from = envelopeLayoutPath(oldName);
    d.layoutFile = nextLayoutName(envelopes);
    d.description = (QStringLiteral("Clone of ") + d.description).left(EnvelopeDefinition::kDescriptionLength);
    const QString to = envelopeLayoutPath(d.layoutFile);
    const bool copied = !oldName.isEmpty() && QFile::exists(from);
    if (copied) {
        if (Status st = copyLayoutFile(from, to); !st)
            return st;
    }
    if (Status st = store(envelopes, d, Store::Append); !st) {
        if (copied)
            QFile::remove(to);
        return st;
    }
    return Status::Ok();
}

Status deleteEnvelopeDefinition(Dataset& envelopes) {
    const EnvelopeDefinition d = ReadEnvelopeSetup(envelopes);
    const uint32_t current = envelopes.recNo();
    bool shared = false;
    eachLayoutName(envelopes, [&](uint32_t recno, const QString& name) {
        shared = shared || (recno != current && name == d.layoutFile.toUpper());
    });
    if (!envelopes.deleteMark())
        return failed(envelopes.lastError());
    if (!d.layoutFile.isEmpty() && !shared) {
        const QString path = envelopeLayoutPath(d.layoutFile);
        if (QFile::exists(path) && !QFile::remove(path))
            return failed(QStringLiteral("The envelope definition is deleted, but its layout file %1 could not be removed.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    return Status::Ok();
}

}  // namespace qorvel::envelopes
