#pragma once

#include <QRegularExpression>
#include <QString>
#include <QTextCursor>

class QTextDocument;

// What the designer's Find and Replace do to the document, without their window.
namespace qorvel::letters {

struct SearchRequest {
    QString what;
    bool matchCase = false;
    bool wholeWord = false;  // the text found must not be part of a longer word

    QRegularExpression pattern() const;
};

// The first match at or after position, else the first from the document's start;
// null when the text is nowhere. A match lies within one paragraph.
QTextCursor findFrom(QTextDocument& document, const SearchRequest& request, int position);
// When `selection` is exactly a match, puts `with` in its place (in the character
// attributes of its first character) and returns true.
bool replaceSelection(QTextDocument& document, const SearchRequest& request, const QTextCursor& selection,
                      const QString& with);
// Replaces every match in one pass from the start, so text put in is never searched
// again; returns how many were replaced. One step to undo.
int replaceAll(QTextDocument& document, const SearchRequest& request, const QString& with);

}  // namespace qorvel::letters
