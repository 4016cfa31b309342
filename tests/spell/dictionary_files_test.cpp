#include "spell/dictionary_files.h"

#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// A Hunspell pair small enough to write in a test.
void writeDictionary(const TempHome& home, const QString& base, const QByteArray& firstLine = "1") {
    home.write(base + ".aff", "SET UTF-8\n");
    home.write(base + ".dic", firstLine + "\nword\n");
}

TEST(DictionaryFiles, FindsThePairTheFileNames) {
    TempHome home;
    writeDictionary(home, "dicts/en_XX");
    writeDictionary(home, "mine/tiny");
    writeDictionary(home, "dicts/broken", "word");
    const QStringList folders = {home.file("dicts"), home.file("elsewhere")};
    struct Case {
        const char* content;
        const char* affix;  // nullptr: nothing usable, with a message naming the cause
        const char* cause;
    } cases[] = {
        {"en_XX\n", "dicts/en_XX.aff", nullptr},
        {"\xEF\xBB\xBF" "en_XX\r\n", "dicts/en_XX.aff", nullptr},
        {"mine/tiny", "mine/tiny.aff", nullptr},  // relative to the program directory
        {"mine/tiny.dic", "mine/tiny.aff", nullptr},
        {"xx_YY", nullptr, "xx_YY"},
        {"mine/none", nullptr, "none.aff is missing"},
        {"broken", nullptr, "not a Hunspell word list"},
        {"", nullptr, "names no dictionary"},
    };
    for (const Case& c : cases) {
        home.write("QORVEL.dct", c.content);
        const HunspellFiles found = findMainDictionary(home.file("QORVEL.dct"), folders);
        if (c.affix) {
            ASSERT_TRUE(found.ok()) << c.content << ": " << found.error.toStdString();
            EXPECT_EQ(QDir::cleanPath(found.affix), QDir::cleanPath(home.file(c.affix))) << c.content;
            EXPECT_TRUE(found.words.endsWith(".dic")) << c.content;
        } else {
            EXPECT_FALSE(found.ok()) << c.content;
            EXPECT_NE(found.error.indexOf(c.cause), -1) << found.error.toStdString();
        }
    }
    QFile::remove(home.file("QORVEL.dct"));
    EXPECT_FALSE(findMainDictionary(home.file("QORVEL.dct"), folders).ok());
}

TEST(DictionaryFiles, SpellCheckIsAvailableWhenTheFileNamesADictionaryThatLoads) {
    TempHome home;
    EXPECT_FALSE(spellCheckAvailable());
    home.write("qorvel.DCT", "xx_YY\n");  // any letter case
    EXPECT_FALSE(spellCheckAvailable());
    writeDictionary(home, "tiny");
    home.write("qorvel.DCT", "tiny.dic\n");
    EXPECT_TRUE(spellCheckAvailable());
}

TEST(DictionaryFiles, FirstStartNamesAnInstalledEnglishDictionary) {
    TempHome home;
    writeDictionary(home, "all/en_GB");
    writeDictionary(home, "all/en_US");
    writeDictionary(home, "all/de_DE");
    writeDictionary(home, "au/en_AU");
    writeDictionary(home, "au/en_ZA", "not counted");
    writeDictionary(home, "au/de_DE");
    writeDictionary(home, "german/de_DE");
    struct Case {
        const char* folder;
        const char* locale;
        const char* written;  // "" when no file is written
    } cases[] = {
        {"all", "en_GB", "en_GB"},
        {"all", "de_DE", "en_US"},
        {"all", "en_NZ", "en_US"},
        {"au", "en_US", "en_AU"},
        {"german", "de_DE", ""},
    };
    for (const Case& c : cases) {
        const QString file = home.file("QORVEL.dct");
        QFile::remove(file);
        EXPECT_EQ(writeDefaultMainDictionary(file, {home.file(c.folder)}, c.locale), c.written) << c.folder;
        EXPECT_EQ(home.read("QORVEL.dct"), *c.written ? QByteArray(c.written) + "\n" : QByteArray()) << c.folder;
    }
    home.write("QORVEL.dct", "mine\n");
    EXPECT_EQ(writeDefaultMainDictionary(home.file("QORVEL.dct"), {home.file("all")}, "en_US"), "");
    EXPECT_EQ(home.read("QORVEL.dct"), "mine\n");
}

}  // namespace
