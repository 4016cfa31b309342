#include "letters/stored_rtf.h"

#include "engine/codepage.h"

#include <QRegularExpression>

namespace qorvel::letters {

QString storedRtfText(const QByteArray& rtf) {
    // The writer's RTF is plain ASCII; anything else is kept byte for byte as 1252 text.
    QString text = QString::fromStdString(engine::cp1252::toUtf8(rtf.toStdString()));
    if (text.isEmpty())
        return text;
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();  // a final line end ends the last line, it starts none
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    if (length % 4 == 0)
        lines.last() += QLatin1Char(' ');
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray rtfFromStoredText(const QString& memo) {
    const auto bytes = engine::cp1252::fromUtf8(memo.toStdString());
    // A memo read from the table always converts back; anything else falls back to UTF-8,
    // which the reader also takes.
    return bytes ? QByteArray::fromStdString(*bytes) : memo.toUtf8();
}

}  // namespace qorvel::letters
