#pragma once

#include "spell/spell_checker.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The user dictionary file: UTF-8 text, one word a line. Blank lines and a byte order
// mark are ignored; lines may end with CR LF.
namespace qorvel {

class UserDictionary {
public:
    // Reads the file, creating it empty when missing. A file that can be read but not
    // written keeps its words; the status says that words cannot be added.
    SpellStatus open(const QString& path);
    void close();

    const QStringList& words() const { return words_; }
    bool writable() const { return writable_; }
    bool contains(const QString& word) const { return known_.contains(word); }

    // Appends the word on a line of its own (a word already listed is not written again).
    // A word with a line break or no letters at all is refused. A word that cannot be
    // written is still known until close(), and writable() turns false.
    SpellStatus append(const QString& word);

private:
    QString path_;
    QStringList words_;
    QSet<QString> known_;
    bool writable_ = false;
};

}  // namespace qorvel
