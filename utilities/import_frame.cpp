#include "utilities/import_frame.h"

#include "data/address_table.h"
#include "engine/sibling_file.h"
#include "utilities/import_values.h"

#include <QFile>
#include <algorithm>

namespace qorvel {

int percentOf(qint64 done, qint64 total) {
    if (total <= 0)
        return 100;
    return static_cast<int>(std::clamp<qint64>(done * 100 / total, 0, 100));
}

QString importReport(const ImportOutcome& o, int listed) {
    const QString n = QString::number(o.imported);
    QString text;
    switch (o.end) {
    case ImportOutcome::End::Complete:
        text = QStringLiteral("Import complete. Imported %1 records.").arg(n);
        break;
    case ImportOutcome::End::Cancelled:
        text = QStringLiteral("Import cancelled after importing %1 records.").arg(n);
        break;
    case ImportOutcome::End::ReadError:
        text = QStringLiteral("Unknown error reading ASCII file after importing %1 records.").arg(n);
        break;
    case ImportOutcome::End::WriteError:
        text = QStringLiteral("Unknown error writing to data file after importing %1 records.").arg(n);
        break;
    case ImportOutcome::End::Failed:
        text = QStringLiteral("Unknown error while importing. Imported %1 records before it.").arg(n);
        break;
    }
    if (!o.detail.isEmpty())
        text += QLatin1Char('\n') + o.detail;
    if (o.cut > 0)
        text += QLatin1Char('\n') + cutValuesLine(o.cut);
    if (!o.indexesBuilt)
        text += QStringLiteral("\nThe indexes could not be rebuilt: ") + o.indexProblem;
    if (!o.unstorable.isEmpty()) {
        text += QStringLiteral("\n\nSome characters cannot be stored in the table:");
        for (qsizetype i = 0; i < o.unstorable.size() && i < listed; ++i)
            text += QLatin1Char('\n') + o.unstorable[i];
        if (o.unstorable.size() > listed)
            text += QStringLiteral("\n… and %1 more values.").arg(o.unstorable.size() - listed);
    }
    return text;
}

const DatasetField* FieldByDisplayLabel(const Dataset& table, const QString& label) {
    for (const DatasetField& f : table.fields()) {
        if (f.displayLabel.compare(label, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

engine::Status beginImportAppend(Dataset& destination) {
    engine::Table* t = destination.table();
    if (!t)
        return engine::Status::Error("The address table is not open");
    destination.cancel();
    const std::string cdx = t->productionIndexPath();
    if (auto st = t->closeIndexes(); !st)
        return st;
    if (engine::fileExists(cdx) && !QFile::remove(QString::fromStdString(cdx)))
        return engine::Status::Error("Cannot delete the index file " + cdx);
    t->beginBulk();
    return engine::Status::Ok();
}

void finishImport(Dataset& destination, const RunFeedback& feedback, ImportOutcome& outcome) {
    engine::Table* t = destination.table();
    if (!t) {
        outcome.indexProblem = QStringLiteral("The address table is not open");
        return;
    }
    t->cancel();
    (void)t->endBulk();
    feedback.allowCancel(false);
    feedback.showStep(QStringLiteral("Rebuilding Indexes "));
    feedback.showPercent(0);
    const Status built = BuildAddressIndexes(destination, [&feedback](uint64_t done, uint64_t total) {
        feedback.showPercent(percentOf(static_cast<qint64>(done), static_cast<qint64>(total)));
    });
    feedback.showPercent(100);
    outcome.indexesBuilt = built.ok();
    outcome.indexProblem = built.message();
}

}  // namespace qorvel
