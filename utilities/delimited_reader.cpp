#include "utilities/delimited_reader.h"

#include "utilities/windows1252.h"

#include <QIODevice>

namespace qorvel {

namespace {

constexpr qsizetype kBlock = 64 * 1024;

QString decode(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = windows1252Char(static_cast<unsigned char>(bytes[i]));
    return out;
}

}  // namespace

DelimitedReader::DelimitedReader(QIODevice& device, TextEncoding encoding, DelimitedLimits limits)
    : device_(device), encoding_(encoding), limits_(limits) {}

bool DelimitedReader::fill() {
    consumedBefore_ += end_;
    pos_ = end_ = 0;
    if (!error_.isEmpty())
        return false;
    if (buffer_.size() < kBlock)
        buffer_.resize(kBlock);
    // The first block takes at least the three bytes of a byte order mark, however
    // little the device hands out at a time.
    const qsizetype wanted = started_ ? 1 : 3;
    while (end_ < wanted) {
        const qint64 n = device_.read(buffer_.data() + end_, kBlock - end_);
        if (n < 0) {
            error_ = device_.errorString();
            if (error_.isEmpty())
                error_ = QStringLiteral("The file could not be read");
            end_ = 0;
            return false;
        }
        if (n == 0)
            break;
        end_ += n;
    }
    if (!started_) {
        started_ = true;
        if (encoding_ == TextEncoding::Utf8 && end_ >= 3 && buffer_.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
    }
    return end_ > 0;
}

bool DelimitedReader::take(unsigned char c) {
    // A UTF-8 continuation byte belongs to the character its lead byte started.
    if (encoding_ == TextEncoding::Utf8 && (c & 0xC0) == 0x80)
        return !skipping_;
    if (chars_ >= limits_.lineChars)
        skipping_ = true;
    ++chars_;
    return !skipping_;
}

void DelimitedReader::endValue(DelimitedRecord& record) {
    if (record.values.size() < limits_.columns)
        record.values.append(decode(value_, encoding_));
    else
        ++record.extraValues;
    value_.resize(0);  // keeps its capacity for the next value
    valueBegun_ = false;
}

bool DelimitedReader::next(DelimitedRecord& record) {
    record.values.resize(0);
    record.firstLine = linesDone_ + 1;
    record.lines = 1;
    record.cut = record.unclosedQuote = false;
    record.extraValues = 0;
    value_.resize(0);
    valueBegun_ = inQuotes_ = false;
    chars_ = 0;
    skipping_ = false;
    bool begun = false;
    bool pendingQuote = false;  // a quote inside quotes: closes the value unless another follows

    const auto finish = [&] {
        endValue(record);
        record.cut = skipping_;
        return true;
    };

    for (;;) {
        // Most bytes mean nothing to the splitter: take a run of them at once, up to the
        // line limit (the byte at the limit goes the slow way and starts the cut).
        if (!pendingQuote && !skipping_ && !skipLineFeed_ && pos_ < end_) {
            const char* d = buffer_.constData();
            const int allowance = limits_.lineChars - chars_;
            int runChars = 0;
            qsizetype i = pos_;
            for (; i < end_; ++i) {
                const unsigned char b = static_cast<unsigned char>(d[i]);
                if (b == '"' || b == '\r' || b == '\n' || (b == ',' && !inQuotes_))
                    break;
                const bool lead = encoding_ == TextEncoding::Windows1252 || (b & 0xC0) != 0x80;
                if (lead && runChars == allowance)
                    break;
                runChars += lead;
            }
            if (i > pos_) {
                value_.append(d + pos_, i - pos_);
                chars_ += runChars;
                pos_ = i;
                begun = valueBegun_ = true;
                continue;
            }
        }
        // A block can be used up at once (by the byte order mark): read on until a byte comes.
        while (pos_ == end_) {
            if (fill())
                continue;
            if (!begun || !error_.isEmpty())
                return false;
            record.unclosedQuote = inQuotes_ && !pendingQuote;
            return finish();
        }
        const unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == '\n')
                continue;
        }
        begun = true;

        if (c == '\r' || c == '\n') {
            skipLineFeed_ = c == '\r';
            ++linesDone_;
            if (pendingQuote)
                pendingQuote = inQuotes_ = false;
            if (!inQuotes_)
                return finish();
            if (chars_ >= limits_.recordChars) {
                record.unclosedQuote = true;
                return finish();
            }
            ++record.lines;
            if (take('\n'))
                value_ += '\n';
            continue;
        }
        if (pendingQuote) {
            pendingQuote = false;
            if (c == '"') {
                if (take(c))
                    value_ += '"';
                continue;
            }
            inQuotes_ = false;
        }
        const bool keep = take(c);
        if (inQuotes_) {
            if (c == '"')
                pendingQuote = true;
            else if (keep)
                value_ += static_cast<char>(c);
        } else if (c == ',') {
            if (keep)
                endValue(record);
            else
                valueBegun_ = false;  // past the cut a quote may still open a value
        } else if (c == '"' && !valueBegun_) {
            inQuotes_ = valueBegun_ = true;
        } else {
            valueBegun_ = true;
            if (keep)
                value_ += static_cast<char>(c);
        }
    }
}

}  // namespace qorvel
