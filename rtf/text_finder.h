#pragma once

#include <QTextCursor>

class QRegularExpression;
class QTextDocument;

namespace qorvel::rtf {

// Finds literal text in a document and replaces it in place. A match lies within one
// paragraph. Replacing gives the new text the character attributes of the found text's
// first character and moves on after it, so a value holding the text searched for is
// not found again.
class TextFinder {
public:
    explicit TextFinder(QTextDocument& document);

    void toStart();
    // The next search starts at the position (clamped to the document).
    void startAt(int position);
    // Finds the next occurrence after the last match or replacement; false when none is left.
    bool findNext(const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    // The same for the next match of a pattern (letter case as its options say), so
    // several texts can be replaced in one pass over the document.
    bool findNext(const QRegularExpression& pattern);
    // The last match, selected; null when the last search found nothing.
    QTextCursor match() const { return found_ ? cursor_ : QTextCursor(); }
    QString matchedText() const { return found_ ? cursor_.selectedText() : QString(); }
    // REQUIRES: the last findNext() found something. Line ends in value (CR LF, CR or
    // LF) become line breaks inside the paragraph; an empty value removes the match.
    void replace(const QString& value);

private:
    QTextDocument& doc_;
    QTextCursor cursor_;
    bool found_ = false;
};

}  // namespace qorvel::rtf
