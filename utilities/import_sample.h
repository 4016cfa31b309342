#pragma once

#include "utilities/column_assignment.h"
#include "utilities/text_encoding.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qorvel {

// The first lines of a file to import, split into columns for the match window.
struct ImportSample {
    QString problem;  // not empty: the file cannot be imported; the message to show
    TextEncoding encoding = TextEncoding::Utf8;
    int columnCount = 0;        // values of the first line, at most the column limit
    QStringList columnNames;    // "Field 1", "Field 2", …
    QVector<int> sampleWidths;  // the longest value of each column in the sample
    QVector<QStringList> rows;  // the first records, each with columnCount cells
    bool headerProposed = false;  // the first line looks like field names
};

inline constexpr int kSampleLines = 10;

// Reads the first kSampleLines records of the file. A file that cannot be opened, is not
// text, or has fewer than two lines gives a problem ("Unable to import from this file").
// targets tell known headings for the header proposal.
ImportSample readImportSample(const QString& path, EncodingChoice encoding, const QVector<ImportTarget>& targets);

}  // namespace qorvel
