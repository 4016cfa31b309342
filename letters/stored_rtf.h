#pragma once

#include <QByteArray>
#include <QString>

namespace qorvel::letters {

// How a letter's RTF text lies in the RTF memo of LETTER.DBF: as lines, each ended by
// CR LF; when that text's length is a multiple of 4 (and not 0), one blank is added at
// the end of its last line. Files written by the earlier program look the same, so
// both read back.
QString storedRtfText(const QByteArray& rtf);

// The memo's text as the bytes the RTF reader takes (Windows-1252, as the table holds
// it); the stored blank and line ends are harmless to the reader.
QByteArray rtfFromStoredText(const QString& memo);

}  // namespace qorvel::letters
