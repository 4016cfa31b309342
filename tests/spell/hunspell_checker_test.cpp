#include "spell/hunspell_checker.h"

#include "spell/dictionary_files.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// A program directory whose dictionary file names the system's American English dictionary.
struct EnglishHome {
    EnglishHome() { home.write("QORVEL.dct", "en_US\n"); }
    TempHome home;
};

TEST(HunspellChecker, ChecksAndSuggestsWithTheEnglishDictionary) {
    EnglishHome h;
    HunspellChecker checker;
    const OpenedDictionaries opened = openProgramDictionaries(checker);
    ASSERT_TRUE(opened.main.ok()) << opened.main.error.toStdString();
    EXPECT_TRUE(opened.user.ok()) << opened.user.error.toStdString();
    EXPECT_TRUE(QFile::exists(h.home.file("QORVELu.dct")));  // created empty
    EXPECT_TRUE(checker.canAddWords());

    struct Case {
        const char* word;
        bool known;
    } cases[] = {
        {"letter", true}, {"Letter", true}, {"LETTER", true}, {"lettre", false},
        {"receive", true}, {"recieve", false}, {"don't", true}, {"don’t", true}, {"café", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checker.isKnown(QString::fromUtf8(c.word)), c.known) << c.word;
    EXPECT_TRUE(checker.suggestions("recieve").contains("receive"));
    EXPECT_TRUE(checker.suggestions(QString::fromUtf8("café")).contains("cafe"));
}

TEST(HunspellChecker, AddedWordsAreKeptInTheUserDictionary) {
    EnglishHome h;
    h.home.write("QORVELu.dct", "Acmeco");  // edited by hand: no final line end
    {
        HunspellChecker checker;
        ASSERT_TRUE(openProgramDictionaries(checker).user.ok());
        EXPECT_TRUE(checker.isKnown("Acmeco"));
        EXPECT_FALSE(checker.isKnown("Qorvel"));
        for (const char* word : {"Qorvel", "Zoëtropia", "Qorvel"})
            EXPECT_TRUE(checker.addWord(QString::fromUtf8(word)).ok()) << word;
        EXPECT_TRUE(checker.isKnown("Qorvel"));
        EXPECT_TRUE(checker.isKnown("QORVEL"));
        EXPECT_FALSE(checker.addWord("two\nlines").ok());
        checker.close();
        EXPECT_FALSE(checker.isKnown("letter"));
    }
    EXPECT_EQ(h.home.read("QORVELu.dct"), "Acmeco\nQorvel\nZoëtropia\n");

    HunspellChecker again;
    ASSERT_TRUE(openProgramDictionaries(again).user.ok());
    EXPECT_TRUE(again.isKnown("Qorvel"));
    EXPECT_TRUE(again.isKnown(QString::fromUtf8("Zoëtropia")));
}

TEST(HunspellChecker, AnUnwritableUserDictionaryIsReportedAndCheckingGoesOn) {
    EnglishHome h;
    const QString user = h.home.file("QORVELu.dct");
    // Unusable from the start (a folder is unwritable even for the superuser).
    {
        QDir().mkpath(user);
        HunspellChecker checker;
        const OpenedDictionaries opened = openProgramDictionaries(checker);
        ASSERT_TRUE(opened.main.ok());
        EXPECT_FALSE(opened.user.ok());
        EXPECT_NE(opened.user.error.indexOf("QORVELu.dct"), -1) << opened.user.error.toStdString();
        EXPECT_FALSE(checker.canAddWords());
        EXPECT_TRUE(checker.isKnown("letter"));
        EXPECT_FALSE(checker.addWord("Qorvel").ok());
        EXPECT_TRUE(checker.isKnown("Qorvel"));  // for this session
        QDir(user).removeRecursively();
    }
    // Becomes unwritable while open.
    HunspellChecker checker;
    ASSERT_TRUE(openProgramDictionaries(checker).user.ok());
    ASSERT_TRUE(QFile::remove(user));
    QDir().mkpath(user);
    EXPECT_FALSE(checker.addWord("Qorvel").ok());
    EXPECT_TRUE(checker.isKnown("Qorvel"));
    EXPECT_FALSE(checker.canAddWords());
}

TEST(HunspellChecker, AMissingMainDictionaryLeavesNothingToCheckWith) {
    TempHome home;
    HunspellChecker checker;
    EXPECT_FALSE(openProgramDictionaries(checker).main.ok());
    home.write("QORVEL.dct", "xx_YY\n");
    const OpenedDictionaries opened = openProgramDictionaries(checker);
    EXPECT_NE(opened.main.error.indexOf("xx_YY"), -1) << opened.main.error.toStdString();
    EXPECT_FALSE(checker.isKnown("letter"));
    EXPECT_FALSE(checker.canAddWords());
    EXPECT_FALSE(QFile::exists(home.file("QORVELu.dct")));
}

TEST(HunspellChecker, ConvertsBetweenUnicodeAndTheDictionaryEncoding) {
    TempHome home;
    home.write("latin/fr.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xE9\xE8\xEF\n");
    home.write("latin/fr.dic", "3\ncaf\xE9\nna\xEFve\nr\xE9sum\xE9\n");
    home.write("QORVEL.dct", "latin/fr");
    HunspellChecker checker;
    const OpenedDictionaries opened = openProgramDictionaries(checker);
    ASSERT_TRUE(opened.main.ok()) << opened.main.error.toStdString();
    EXPECT_EQ(checker.dictionaryEncoding(), "ISO8859-1");
    EXPECT_TRUE(checker.isKnown(QString::fromUtf8("café")));
    EXPECT_TRUE(checker.isKnown(QString::fromUtf8("naïve")));
    EXPECT_FALSE(checker.isKnown("cafe"));
    EXPECT_EQ(checker.suggestions("cafe"), QStringList{QString::fromUtf8("café")});
    // Added words are kept in UTF-8, whether the dictionary's encoding holds them or not.
    for (const char* word : {"élan", "Łódź"}) {
        EXPECT_TRUE(checker.addWord(QString::fromUtf8(word)).ok()) << word;
        EXPECT_TRUE(checker.isKnown(QString::fromUtf8(word))) << word;
    }
    EXPECT_EQ(home.read("QORVELu.dct"), "élan\nŁódź\n");
}

}  // namespace
