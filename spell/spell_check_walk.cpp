#include "spell/spell_check_walk.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QVector>

namespace qorvel {

namespace {

// Which characters of a block's text lie between a '[' and the next ']'.
QVector<bool> bracketed(const QString& text) {
    QVector<bool> inside(text.size(), false);
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            open = i;
        } else if (text[i] == QLatin1Char(']') && open >= 0) {
            for (qsizetype k = open; k <= i; ++k)
                inside[k] = true;
            open = -1;
        }
    }
    return inside;
}

// The word is part of an e-mail or web address: the stretch of text around it without
// spaces holds "@", "://" or starts with "www.".
bool inAddress(const QString& text, int start, int end) {
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    const QString chunk = text.mid(start, end - start);
    return chunk.contains(QLatin1Char('@')) || chunk.contains(QLatin1String("://")) ||
           chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool checkable(const QString& word) {
    bool letter = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

}  // namespace

SpellCheckWalk::SpellCheckWalk(QTextDocument& document, SpellChecker& checker)
    : document_(document), checker_(checker) {}

bool SpellCheckWalk::start() {
    advance(0);
    return !atEnd();
}

QString SpellCheckWalk::replacement() const { return suggestions_.isEmpty() ? word_ : suggestions_.first(); }

void SpellCheckWalk::replaceRange(QTextCursor range, const QString& text) {
    // The format of the word's first character, not of the text before it.
    QTextCursor first(&document_);
    first.setPosition(range.selectionStart() + 1);
    range.insertText(text, first.charFormat());
}

void SpellCheckWalk::change(const QString& text) {
    if (atEnd())
        return;
    QTextCursor range = cursor_;
    replaceRange(range, text);
    advance(range.position());
}

void SpellCheckWalk::changeAll(const QString& text) {
    if (!atEnd())
        changes_.insert(word_, text);
    change(text);
}

void SpellCheckWalk::ignore() {
    if (!atEnd())
        advance(cursor_.selectionEnd());
}

void SpellCheckWalk::ignoreAll() {
    if (!atEnd())
        ignored_.insert(word_);
    ignore();
}

SpellStatus SpellCheckWalk::addWord() {
    if (atEnd())
        return {};
    const SpellStatus status = checker_.addWord(word_);
    ignored_.insert(word_);  // known for this walk even when it could not be written
    ignore();
    return status;
}

void SpellCheckWalk::advance(int position) {
    QTextBlock block = document_.findBlock(position);
    while (block.isValid()) {
        const QString text = block.text();
        const int base = block.position();
        const QVector<bool> inBrackets = bracketed(text);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        bool changed = false;
        for (int start = 0, end; start < text.size() && (end = static_cast<int>(finder.toNextBoundary())) >= 0;
             start = end) {
            if (base + start < position || inBrackets[start])
                continue;
            const QString word = text.mid(start, end - start);
            if (!checkable(word) || inAddress(text, start, end) || ignored_.contains(word))
                continue;
            QTextCursor range(&document_);
            range.setPosition(base + start);
            range.setPosition(base + end, QTextCursor::KeepAnchor);
            if (const auto it = changes_.constFind(word); it != changes_.constEnd()) {
                replaceRange(range, *it);
                position = range.position();
                changed = true;
                break;
            }
            if (checker_.isKnown(word))
                continue;
            cursor_ = range;
            word_ = word;
            suggestions_ = checker_.suggestions(word);
            return;
        }
        if (changed) {
            block = document_.findBlock(position);
            continue;
        }
        block = block.next();
        if (block.isValid())
            position = block.position();
    }
    cursor_ = QTextCursor();
    word_.clear();
    suggestions_.clear();
}

}  // namespace qorvel
