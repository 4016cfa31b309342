#pragma once

#include <QByteArrayView>

namespace qorvel::rtf {

// One token of RTF's lexical layer.
struct RtfToken {
    enum class Kind {
        End,         // the input is used up
        GroupOpen,   // {
        GroupClose,  // }
        Word,        // \letters with an optional signed number
        Symbol,      // \ and one other character (\~ \- \* \{ ...); param holds the character
        Byte,        // \'hh; param holds the byte
        Text,        // other bytes, without the CR and LF that RTF ignores
    };
    Kind kind = Kind::End;
    QByteArrayView bytes;  // Word: the letters; Text: the text
    bool hasParam = false;
    int param = 0;  // clamped to the int range
};

// Splits RTF into tokens. Works on any bytes: there is no input it cannot step over,
// and every call consumes at least one byte until End.
class RtfLexer {
public:
    explicit RtfLexer(QByteArrayView input) : in_(input) {}

    RtfToken next();
    // Steps over the raw data of \binN; fewer bytes when the input ends first.
    void skipBytes(qint64 count);

private:
    RtfToken scan();

    QByteArrayView in_;
    qsizetype pos_ = 0;
};

}  // namespace qorvel::rtf
