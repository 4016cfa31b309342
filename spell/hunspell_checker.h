#pragma once

#include "spell/spell_checker.h"
#include "spell/user_dictionary.h"

#include <memory>

namespace qorvel {

// The spell checker over Hunspell. Words are converted between Unicode and the
// dictionary's own encoding (its SET line); a word the dictionary's encoding cannot
// hold is known only when the user added it.
class HunspellChecker final : public SpellChecker {
public:
    HunspellChecker();
    ~HunspellChecker() override;

    SpellStatus openMainDictionary(const QString& dictionaryFile) override;
    SpellStatus openUserDictionary(const QString& path) override;
    bool canAddWords() const override;
    bool isKnown(const QString& word) const override;
    QStringList suggestions(const QString& word) const override;
    SpellStatus addWord(const QString& word) override;
    void close() override;

    QString dictionaryEncoding() const;  // as the dictionary names it, e.g. "UTF-8"

private:
    struct Engine;
    void learn(const QString& word);
    std::unique_ptr<Engine> engine_;
    UserDictionary user_;
};

}  // namespace qorvel
