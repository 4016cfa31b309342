#include "word_wrap.h"

#include <QRegularExpression>

namespace qorvel::layout {

namespace {

void wrapOne(const QString& line, double width, const std::function<double(const QString&)>& widthOf,
             QStringList& out) {
    if (widthOf(line) <= width) {
        out << line;
        return;
    }
    // Words with the blanks that follow them.
    static const QRegularExpression kWord(QStringLiteral("[^ ]* *"));
    QStringList words;
    for (auto it = kWord.globalMatch(line); it.hasNext();) {
        const QString w = it.next().captured();
        if (!w.isEmpty())
            words << w;
    }
    QString current;
    for (const QString& word : words) {
        if (widthOf((current + word).trimmed()) <= width || current.isEmpty()) {
            current += word;
        } else {
            out << current;
            current = word;
        }
        // A word too wide for a line of its own is cut where it must be.
        while (widthOf(current.trimmed()) > width && current.trimmed().size() > 1) {
            int n = 1;
            while (n < current.size() && widthOf(current.left(n + 1)) <= width)
                ++n;
            out << current.left(n);
            current = current.mid(n);
        }
    }
    if (!current.isEmpty())
        out << current;
}

}  // namespace

QStringList wrapLines(const QStringList& lines, double width, const std::function<double(const QString&)>& widthOf) {
    QStringList out;
    for (const QString& line : lines)
        wrapOne(line, width, widthOf, out);
    return out;
}

QStringList splitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

}  // namespace qorvel::layout
