#pragma once

#include <QString>
#include <QStringList>

namespace qorvel {

// The outcome of a dictionary operation.
struct SpellStatus {
    QString error;  // empty on success; else what failed and what the user can do
    bool ok() const { return error.isEmpty(); }
};

// A spelling engine with a main dictionary and the user's own word list. Words cross
// this interface as Unicode; an engine converts to its dictionary's encoding itself.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;

    // Loads the main dictionary that the dictionary file (QORVEL.dct) names.
    virtual SpellStatus openMainDictionary(const QString& dictionaryFile) = 0;
    // Loads the user's word list, creating it empty when missing. Its words are known even
    // when it cannot be written; the status then says why no words can be added.
    virtual SpellStatus openUserDictionary(const QString& path) = 0;
    // True when the user dictionary is open and writable ("Add Word" is offered).
    virtual bool canAddWords() const = 0;

    virtual bool isKnown(const QString& word) const = 0;
    // Likely replacements, best first; empty when there are none.
    virtual QStringList suggestions(const QString& word) const = 0;
    // Appends the word to the user dictionary. The word is known from now on even when
    // writing it failed; the status then says why it was not kept.
    virtual SpellStatus addWord(const QString& word) = 0;

    virtual void close() = 0;
};

}  // namespace qorvel
