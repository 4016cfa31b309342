#include "utilities/text_import.h"

#include "utilities/delimited_reader.h"
#include "utilities/import_values.h"

#include <QFile>

namespace qorvel {

namespace {

// Appends the lines of the open file; the tags are rebuilt by the caller.
void appendLines(engine::Table& table, QFile& file, const TextImportRequest& request, const RunFeedback& feedback,
                 ImportOutcome& outcome) {
    QVector<int> fieldOf;
    for (const ImportTarget& t : request.targets)
        fieldOf.append(table.fieldIndex(t.field.toStdString()));

    const ImportConverter converter(request.targets, request.assignment);
    DelimitedReader reader(file, request.encoding);
    DelimitedRecord record;
    ImportValues values;
    const qint64 size = file.size();
    bool first = true;
    while (true) {
        if (!reader.next(record)) {
            if (!reader.error().isEmpty()) {
                outcome.end = ImportOutcome::End::ReadError;
                outcome.detail = reader.error();
            }
            return;
        }
        if (first) {
            first = false;
            if (request.headerRow)
                continue;
        }
        converter.convert(record, values);
        engine::Status st = table.appendBlank();
        for (int t = 0; st && t < values.values.size(); ++t) {
            if (!values.values[t].isEmpty() && fieldOf[t] >= 0)
                st = table.setString(fieldOf[t], values.values[t].toStdString());
        }
        if (st)
            st = table.post();
        if (!st) {
            table.cancel();
            outcome.end = ImportOutcome::End::WriteError;
            outcome.detail = QString::fromStdString(st.message());
            return;
        }
        ++outcome.imported;
        outcome.cut += values.cut;
        for (const UnstorableValue& u : values.unstorable)
            outcome.unstorable.append(describeUnstorable(record.firstLine, request.targets[u.target], u));
        feedback.showPercent(percentOf(reader.bytesRead(), size));
        if (feedback.cancelRequested()) {
            outcome.end = ImportOutcome::End::Cancelled;
            return;
        }
    }
}

}  // namespace

ImportOutcome runTextImport(Dataset& destination, const TextImportRequest& request, const RunFeedback& feedback) {
    ImportOutcome outcome;
    feedback.showStep(QStringLiteral("Importing records"));
    feedback.showPercent(0);
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.end = ImportOutcome::End::ReadError;
        outcome.detail = QStringLiteral("%1 cannot be opened (%2).").arg(request.path, file.errorString());
    } else if (auto st = beginImportAppend(destination); !st) {
        outcome.end = ImportOutcome::End::WriteError;
        outcome.detail = QString::fromStdString(st.message());
    } else {
        appendLines(*destination.table(), file, request, feedback, outcome);
    }
    file.close();
    finishImport(destination, feedback, outcome);
    return outcome;
}

}  // namespace qorvel
