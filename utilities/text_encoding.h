#pragma once

#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace qorvel {

// How the bytes of a text file become characters.
enum class TextEncoding { Utf8, Windows1252 };

// The user's choice in an import: find out from the file, or one of the two.
enum class EncodingChoice { Automatic, Utf8, Windows1252 };

struct EncodingGuess {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;  // the data starts with the UTF-8 byte order mark
    QString problem;             // not empty: the data is not text we read; says why
};

// Looks at the start of a file. A UTF-8 byte order mark, or non-ASCII bytes that are all
// valid UTF-8, make it UTF-8; any other non-ASCII byte makes it Windows-1252 (every byte
// has a meaning there). Plain ASCII reads the same either way and is called UTF-8.
// A sequence cut off by the end of the sample counts as valid. NUL bytes or a UTF-16 or
// UTF-32 byte order mark give a problem.
EncodingGuess guessEncoding(QByteArrayView start);

// The encoding to read the device with: the guess from its first sampleBytes (the
// device's position is kept), or the user's choice, which overrides the guess but not a
// problem.
EncodingGuess chooseEncoding(QIODevice& device, EncodingChoice choice, qint64 sampleBytes = 1 << 20);

// "UTF-8" or "Windows-1252", as the import window names them.
QString encodingName(TextEncoding encoding);

}  // namespace qorvel
