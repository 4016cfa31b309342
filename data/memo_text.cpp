#include "data/memo_text.h"

namespace qorvel {

QString toStoredMemo(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString memoForSaving(const QString& text) {
    QString memo = toStoredMemo(text);
    if (!memo.isEmpty() && memo.size() % 4 == 0)
        memo += QLatin1Char(' ');
    return memo;
}

}  // namespace qorvel
