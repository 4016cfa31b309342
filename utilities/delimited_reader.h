#pragma once

#include "utilities/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Comma-delimited text, one record a line. A value that begins with a double quote is
// quoted up to the next lone double quote: inside it commas and line breaks are part of
// the value and a doubled quote stands for one quote. Anything else is taken as it is
// (a quote inside an unquoted value, text after a closing quote). Lines end with CR LF,
// LF or CR; an empty line is a record with one empty value.
namespace qorvel {

struct DelimitedLimits {
    int lineChars = 2048;     // characters of a record that are read; the rest is skipped
    int columns = 255;        // values past this many are ignored
    int recordChars = 65536;  // past this many characters a line break ends the record even
                              // inside quotes, so a stray quote cannot swallow the file
};

struct DelimitedRecord {
    QStringList values;      // at least one; quoted line breaks read as "\n"
    qint64 firstLine = 0;    // 1-based line of the file the record starts on
    int lines = 1;           // lines it spans
    bool cut = false;        // longer than lineChars: the rest of it was skipped
    bool unclosedQuote = false;  // a quoted value ran to the end of the file or past recordChars
    int extraValues = 0;     // values past the column limit, ignored
};

// Reads records one at a time, holding only a block of the file.
class DelimitedReader {
public:
    // REQUIRES: device is open for reading and outlives the reader. In UTF-8, a byte order
    // mark at the device's position is skipped.
    DelimitedReader(QIODevice& device, TextEncoding encoding, DelimitedLimits limits = {});

    // Reads the next record into record. Returns false at the end of the data or when the
    // device fails; error() tells them apart.
    bool next(DelimitedRecord& record);
    const QString& error() const { return error_; }  // empty unless reading failed
    qint64 bytesRead() const { return consumedBefore_ + pos_; }  // for a progress gauge

private:
    bool fill();
    bool take(unsigned char c);  // counts a character; false once the record is cut
    void endValue(DelimitedRecord& record);

    QIODevice& device_;
    TextEncoding encoding_;
    DelimitedLimits limits_;
    QByteArray buffer_;
    qsizetype pos_ = 0, end_ = 0;
    qint64 consumedBefore_ = 0;
    qint64 linesDone_ = 0;
    bool started_ = false;  // the byte order mark has been looked for
    bool skipLineFeed_ = false;  // the last line ended with CR: an LF right after belongs to it
    QString error_;

    // State of the record being read.
    QByteArray value_;
    bool valueBegun_ = false, inQuotes_ = false;
    int chars_ = 0;
    bool skipping_ = false;
};

}  // namespace qorvel
