#include "utilities/import_sample.h"

#include "utilities/delimited_reader.h"
#include "utilities/header_names.h"

#include <QDir>
#include <QFile>

namespace qorvel {

namespace {
const QString kRefused = QStringLiteral("Unable to import from this file");
}

ImportSample readImportSample(const QString& path, EncodingChoice encoding, const QVector<ImportTarget>& targets) {
    ImportSample sample;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        sample.problem = kRefused + QStringLiteral(": %1 cannot be opened (%2).")
                                        .arg(QDir::toNativeSeparators(path), file.errorString());
        return sample;
    }
    const EncodingGuess guess = chooseEncoding(file, encoding);
    if (!guess.problem.isEmpty()) {
        sample.problem = kRefused + QStringLiteral(". ") + guess.problem;
        return sample;
    }
    sample.encoding = guess.encoding;

    DelimitedReader reader(file, guess.encoding);
    DelimitedRecord record;
    while (sample.rows.size() < kSampleLines && reader.next(record)) {
        if (sample.rows.isEmpty())
            sample.columnCount = static_cast<int>(record.values.size());
        QStringList row = record.values.mid(0, sample.columnCount);
        while (row.size() < sample.columnCount)
            row.append(QString());
        sample.rows.append(row);
    }
    if (!reader.error().isEmpty()) {
        sample.problem = kRefused + QStringLiteral(": ") + reader.error();
        return sample;
    }
    if (sample.rows.size() < 2) {
        sample.problem = kRefused;
        return sample;
    }
    sample.sampleWidths.fill(0, sample.columnCount);
    for (int c = 0; c < sample.columnCount; ++c) {
        sample.columnNames.append(QStringLiteral("Field %1").arg(c + 1).left(20));
        for (const QStringList& row : sample.rows)
            sample.sampleWidths[c] = std::max(sample.sampleWidths[c], static_cast<int>(row[c].size()));
    }
    sample.headerProposed = looksLikeHeaderRow(sample.rows, targets);
    return sample;
}

}  // namespace qorvel
