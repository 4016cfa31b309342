#include "letters/text_search.h"

#include "rtf/text_finder.h"

#include <QTextDocument>

namespace qorvel::letters {

QRegularExpression SearchRequest::pattern() const {
    if (what.isEmpty())
        return {};
    QString p = QRegularExpression::escape(what);
    if (wholeWord)
        p = QStringLiteral("(?<!\\w)") + p + QStringLiteral("(?!\\w)");
    return QRegularExpression(p, matchCase ? QRegularExpression::UseUnicodePropertiesOption
                                           : QRegularExpression::UseUnicodePropertiesOption |
                                                 QRegularExpression::CaseInsensitiveOption);
}

QTextCursor findFrom(QTextDocument& document, const SearchRequest& request, int position) {
    const QRegularExpression pattern = request.pattern();
    rtf::TextFinder finder(document);
    finder.startAt(position);
    if (finder.findNext(pattern))
        return finder.match();
    finder.toStart();
    return finder.findNext(pattern) ? finder.match() : QTextCursor();
}

bool replaceSelection(QTextDocument& document, const SearchRequest& request, const QTextCursor& selection,
                      const QString& with) {
    if (!selection.hasSelection())
        return false;
    rtf::TextFinder finder(document);
    finder.startAt(selection.selectionStart());
    if (!finder.findNext(request.pattern()) || finder.match().selectionStart() != selection.selectionStart() ||
        finder.match().selectionEnd() != selection.selectionEnd())
        return false;
    finder.replace(with);
    return true;
}

int replaceAll(QTextDocument& document, const SearchRequest& request, const QString& with) {
    const QRegularExpression pattern = request.pattern();
    rtf::TextFinder finder(document);
    QTextCursor step(&document);
    step.beginEditBlock();
    int count = 0;
    while (finder.findNext(pattern)) {
        finder.replace(with);
        ++count;
    }
    step.endEditBlock();
    return count;
}

}  // namespace qorvel::letters
