#pragma once

#include "spell/spell_checker.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;

namespace qorvel {

// A spell check of a document, word by word from its start, without a window: the
// "Spell Check" dialog shows the current word and forwards its buttons here. Words
// with digits, words inside square brackets (merge fields such as [Full Name]) and
// e-mail and web addresses are not checked.
class SpellCheckWalk {
public:
    // REQUIRES: document and checker outlive the walk; the checker's dictionaries are open.
    SpellCheckWalk(QTextDocument& document, SpellChecker& checker);

    // Goes to the first misspelt word of the document; false when there is none.
    bool start();

    bool atEnd() const { return word_.isEmpty(); }  // no misspelt word left
    const QString& word() const { return word_; }    // "Possible spelling error"
    QTextCursor selection() const { return cursor_; }  // the word, selected in the document
    const QStringList& suggestions() const { return suggestions_; }  // "Possible replacements"
    // What "Replace with" proposes: the first suggestion, else the word itself.
    QString replacement() const;

    // Each action moves on to the next misspelt word (or the end).
    // Puts text in place of this word, keeping the word's character format.
    void change(const QString& text);
    // Changes this word and every later occurrence of it.
    void changeAll(const QString& text);
    void ignore();
    // Ignores this word and every later occurrence of it.
    void ignoreAll();
    bool canAddWord() const { return checker_.canAddWords(); }
    // Adds the word to the user dictionary. The walk moves on even when the word could
    // not be written; the status then says why.
    SpellStatus addWord();

private:
    void advance(int position);
    void replaceRange(QTextCursor range, const QString& text);

    QTextDocument& document_;
    SpellChecker& checker_;
    QTextCursor cursor_;
    QString word_;
    QStringList suggestions_;
    QSet<QString> ignored_;
    QHash<QString, QString> changes_;
};

}  // namespace qorvel
