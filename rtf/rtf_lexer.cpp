#include "rtf/rtf_lexer.h"

#include <algorithm>
#include <limits>

namespace qorvel::rtf {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr int kBroken = -1;  // a \' without two hex digits

}  // namespace

RtfToken RtfLexer::next() {
    for (;;) {
        RtfToken t = scan();
        if (t.kind != RtfToken::Kind::Symbol || t.param != kBroken)
            return t;
    }
}

RtfToken RtfLexer::scan() {
    const qsizetype n = in_.size();
    // CR and LF between tokens mean nothing.
    while (pos_ < n && (in_[pos_] == '\r' || in_[pos_] == '\n'))
        ++pos_;
    RtfToken t;
    if (pos_ >= n)
        return t;
    const char c = in_[pos_];
    if (c == '{' || c == '}') {
        ++pos_;
        t.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
        return t;
    }
    if (c != '\\') {
        const qsizetype start = pos_;
        while (pos_ < n && in_[pos_] != '\\' && in_[pos_] != '{' && in_[pos_] != '}' && in_[pos_] != '\r' &&
               in_[pos_] != '\n')
            ++pos_;
        t.kind = RtfToken::Kind::Text;
        t.bytes = in_.sliced(start, pos_ - start);
        return t;
    }
    ++pos_;  // the backslash
    if (pos_ >= n)
        return t;
    const char d = in_[pos_];
    if (isLetter(d)) {
        const qsizetype start = pos_;
        while (pos_ < n && isLetter(in_[pos_]))
            ++pos_;
        t.kind = RtfToken::Kind::Word;
        t.bytes = in_.sliced(start, pos_ - start);
        const bool negative = pos_ + 1 < n && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
        if (negative)
            ++pos_;
        if (pos_ < n && isDigit(in_[pos_])) {
            long long v = 0;
            while (pos_ < n && isDigit(in_[pos_])) {
                v = std::min<long long>(v * 10 + (in_[pos_] - '0'), std::numeric_limits<int>::max());
                ++pos_;
            }
            t.hasParam = true;
            t.param = int(negative ? -v : v);
        }
        if (pos_ < n && in_[pos_] == ' ')
            ++pos_;  // the delimiter belongs to the word
        return t;
    }
    if (d == '\r' || d == '\n') {  // a backslash before a line end is a paragraph mark
        ++pos_;
        t.kind = RtfToken::Kind::Word;
        t.bytes = QByteArrayView("par");
        return t;
    }
    ++pos_;
    if (d == '\'') {
        int hi = pos_ < n ? hexValue(in_[pos_]) : -1;
        int lo = pos_ + 1 < n ? hexValue(in_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) {
            t.kind = RtfToken::Kind::Symbol;  // dropped by next()
            t.param = kBroken;
            return t;
        }
        pos_ += 2;
        t.kind = RtfToken::Kind::Byte;
        t.param = hi * 16 + lo;
        return t;
    }
    t.kind = RtfToken::Kind::Symbol;
    t.param = static_cast<unsigned char>(d);
    return t;
}

void RtfLexer::skipBytes(qint64 count) {
    if (count > 0)
        pos_ += qsizetype(std::min<qint64>(count, in_.size() - pos_));
}

}  // namespace qorvel::rtf
