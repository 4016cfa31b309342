#pragma once

#include "spell/spell_checker.h"

#include <QString>
#include <QStringList>

// The dictionaries of the program directory. "QORVEL.dct" is a one-line text file naming
// the Hunspell dictionary to use: a name such as en_US, looked up as en_US.aff and
// en_US.dic in the system's dictionary folders, or the path of the .aff/.dic pair (with
// or without either extension; relative to the program directory). "QORVELu.dct" is the
// user's own word list (see user_dictionary.h).
namespace qorvel {

QString mainDictionaryPath();  // QORVEL.dct in the program directory (any letter case)
QString userDictionaryPath();  // QORVELu.dct in the program directory (any letter case)

// Where Hunspell dictionaries are installed: the folders in $DICPATH, then the user's and
// the system's hunspell and myspell folders.
QStringList systemDictionaryFolders();

struct HunspellFiles {
    QString affix;  // the .aff file
    QString words;  // the .dic file
    QString error;  // not empty: the dictionary file names nothing that loads; says why
    bool ok() const { return error.isEmpty(); }
};

// Reads a dictionary file and finds the pair it names. Both files must be readable and
// the word list must start with its word count, as Hunspell requires.
HunspellFiles findMainDictionary(const QString& dictionaryFile,
                                 const QStringList& folders = systemDictionaryFolders());

// "Spell Check" is offered when the program directory's dictionary file names a
// dictionary that loads.
bool spellCheckAvailable();

// At start-up: when the dictionary file is missing and an English dictionary is
// installed, writes its name into the file: the one of localeName ("en_GB") when that
// is English and installed, else en_US, else the first other en_*. Returns the name
// written, or an empty string (file present, nothing English installed, or unwritable).
QString writeDefaultMainDictionary(const QString& dictionaryFile,
                                   const QStringList& folders = systemDictionaryFolders(),
                                   const QString& localeName = QString());

// Opens the program directory's dictionaries into the checker: the main one, then the
// user's. main fails when the main dictionary does not load; user reports a user
// dictionary that cannot be written while checking goes on.
struct OpenedDictionaries {
    SpellStatus main;
    SpellStatus user;
};
OpenedDictionaries openProgramDictionaries(SpellChecker& checker);

}  // namespace qorvel
