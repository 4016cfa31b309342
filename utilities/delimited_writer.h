#pragma once

#include "utilities/text_encoding.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace qorvel {

// The fields of a text export, in the order their values are written on each line.
const QStringList& textExportFields();

// Writes comma-delimited lines that the import reads back value for value: every value
// in double quotes, a quote inside a value doubled, lines ended by CR LF. For a file that
// leaves nothing half-written on failure, write to a QSaveFile.
class DelimitedWriter {
public:
    // REQUIRES: device is open for writing and outlives the writer. A UTF-8 file starts
    // with a byte order mark so spreadsheets read it as UTF-8.
    explicit DelimitedWriter(QIODevice& device, TextEncoding encoding = TextEncoding::Windows1252);

    // Returns false when the device fails or, in Windows-1252, a value holds a character
    // that encoding lacks; error() says which. Nothing of a refused line is written.
    bool writeLine(const QStringList& values);
    const QString& error() const { return error_; }

private:
    QIODevice& device_;
    TextEncoding encoding_;
    bool started_ = false;
    QString error_;
};

}  // namespace qorvel
