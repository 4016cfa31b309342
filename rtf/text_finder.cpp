#include "rtf/text_finder.h"

#include "rtf/text_attributes.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace qorvel::rtf {

TextFinder::TextFinder(QTextDocument& document) : doc_(document), cursor_(&document) {}

void TextFinder::toStart() {
    cursor_ = QTextCursor(&doc_);
    found_ = false;
}

void TextFinder::startAt(int position) {
    cursor_ = QTextCursor(&doc_);
    cursor_.setPosition(std::clamp(position, 0, std::max(0, doc_.characterCount() - 1)));
    found_ = false;
}

bool TextFinder::findNext(const QString& text, Qt::CaseSensitivity sensitivity) {
    found_ = false;
    if (text.isEmpty())
        return false;
    const QTextCursor at =
        doc_.find(text, cursor_,
                  sensitivity == Qt::CaseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    if (at.isNull())
        return false;
    cursor_ = at;
    found_ = true;
    return true;
}

bool TextFinder::findNext(const QRegularExpression& pattern) {
    found_ = false;
    if (!pattern.isValid() || pattern.pattern().isEmpty())
        return false;
    const bool caseless = pattern.patternOptions() & QRegularExpression::CaseInsensitiveOption;
    const QTextCursor at =
        doc_.find(pattern, cursor_, caseless ? QTextDocument::FindFlags() : QTextDocument::FindCaseSensitively);
    if (at.isNull() || !at.hasSelection())
        return false;
    cursor_ = at;
    found_ = true;
    return true;
}

void TextFinder::replace(const QString& value) {
    if (!found_)
        return;
    QTextCursor first(&doc_);
    first.setPosition(cursor_.selectionStart() + 1);  // the format of the character before the position
    const QTextCharFormat format = first.charFormat();
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QString(QChar(QChar::LineSeparator)));
    text.replace(QLatin1Char('\r'), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    cursor_.insertText(documentSafeText(text), format);
    found_ = false;
}

}  // namespace qorvel::rtf
