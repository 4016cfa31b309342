#include "spell/spell_check_walk.h"

#include "spell/dictionary_files.h"
#include "spell/hunspell_checker.h"
#include "temp_home.h"

#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// Knows the words it is given; suggests what it is told.
class FakeChecker : public SpellChecker {
public:
    explicit FakeChecker(QStringList words) : known_(words.begin(), words.end()) {}
    SpellStatus openMainDictionary(const QString&) override { return {}; }
    SpellStatus openUserDictionary(const QString&) override { return {}; }
    bool canAddWords() const override { return writable; }
    bool isKnown(const QString& word) const override {
        ++checks;
        return known_.contains(word);
    }
    QStringList suggestions(const QString& word) const override { return suggested.value(word); }
    SpellStatus addWord(const QString& word) override {
        known_.insert(word);
        added << word;
        return writable ? SpellStatus{} : SpellStatus{"cannot write"};
    }
    void close() override {}

    bool writable = true;
    QHash<QString, QStringList> suggested;
    QStringList added;
    mutable int checks = 0;

private:
    QSet<QString> known_;
};

// The words the walk stops at, taking the given action at each.
QStringList walk(SpellCheckWalk& w, const std::function<void(SpellCheckWalk&)>& action) {
    QStringList stops;
    for (w.start(); !w.atEnd() && stops.size() < 20;) {
        stops << w.word();
        EXPECT_EQ(w.selection().selectedText(), w.word());
        action(w);
    }
    return stops;
}

TEST(SpellCheckWalk, ChangesIgnoresAndAddsThreeMisspellings) {
    TempHome home;
    home.write("QORVEL.dct", "en_US\n");
    HunspellChecker checker;
    ASSERT_TRUE(openProgramDictionaries(checker).main.ok());
    QTextDocument doc;
    doc.setPlainText("Dear [First Name],\nThank you for your leter about Qorvel.\n"
                     "We recieve many requests at ann@example.com; please call 555-1234.");

    SpellCheckWalk w(doc, checker);
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.word(), "leter");
    EXPECT_TRUE(w.suggestions().contains("letter"));
    EXPECT_EQ(w.replacement(), w.suggestions().first());
    w.change("letter");
    EXPECT_EQ(w.word(), "Qorvel");
    EXPECT_TRUE(w.canAddWord());
    EXPECT_TRUE(w.addWord().ok());
    EXPECT_EQ(w.word(), "recieve");
    w.ignore();
    EXPECT_TRUE(w.atEnd());

    EXPECT_EQ(doc.toPlainText(), "Dear [First Name],\nThank you for your letter about Qorvel.\n"
                                 "We recieve many requests at ann@example.com; please call 555-1234.");
    EXPECT_EQ(home.read("QORVELu.dct"), "Qorvel\n");
}

TEST(SpellCheckWalk, ActionsOnRepeatedWords) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(SpellCheckWalk&)> action;
        QStringList stops;
        const char* after;
    } cases[] = {
        {"change changes one", "teh cat, teh dog", [](SpellCheckWalk& w) { w.change("the"); }, {"teh", "teh"},
         "the cat, the dog"},
        {"change all changes the later ones without stopping", "teh cat, teh dog\nteh end. Teh",
         [](SpellCheckWalk& w) { w.changeAll("the"); }, {"teh", "Teh"}, "the cat, the dog\nthe end. the"},
        {"ignore stops again", "zorp zorp", [](SpellCheckWalk& w) { w.ignore(); }, {"zorp", "zorp"}, "zorp zorp"},
        {"ignore all does not", "zorp cat zorp\nzorp", [](SpellCheckWalk& w) { w.ignoreAll(); }, {"zorp"},
         "zorp cat zorp\nzorp"},
        {"an added word is known after", "zorp cat zorp", [](SpellCheckWalk& w) { w.addWord(); }, {"zorp"},
         "zorp cat zorp"},
        {"a longer replacement", "a teh b teh", [](SpellCheckWalk& w) { w.change("thereafter"); }, {"teh", "teh"},
         "a thereafter b thereafter"},
        {"an empty replacement", "a teh b", [](SpellCheckWalk& w) { w.change(""); }, {"teh"}, "a  b"},
    };
    for (const Case& c : cases) {
        FakeChecker checker({"a", "b", "cat", "dog", "end", "the"});
        QTextDocument doc;
        doc.setPlainText(c.text);
        SpellCheckWalk w(doc, checker);
        EXPECT_EQ(walk(w, c.action), c.stops) << c.name;
        EXPECT_EQ(doc.toPlainText(), c.after) << c.name;
    }
}

TEST(SpellCheckWalk, LeavesMergeFieldsNumbersAndAddressesAlone) {
    FakeChecker checker({"don't", "don’t", "e", "mail"});
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8("[Full Name] [Name and Address] x2y 2nd 1999 bob@mail.example.org\n"
                                       "www.zqx.com http://qq.org/zz don't don’t e-mail -- ... ,\n\n"));
    SpellCheckWalk w(doc, checker);
    EXPECT_FALSE(w.start());  // "Spell check complete" at once
    EXPECT_TRUE(w.atEnd());
    EXPECT_GT(checker.checks, 0);
}

TEST(SpellCheckWalk, AReplacementKeepsTheWordsFormat) {
    FakeChecker checker({"plain"});
    checker.suggested.insert("boldd", {"bold", "bolder"});
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("plain ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("boldd", bold);
    c.insertText(" plain", QTextCharFormat());

    SpellCheckWalk w(doc, checker);
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.replacement(), "bold");
    w.change(w.replacement());
    EXPECT_TRUE(w.atEnd());
    EXPECT_EQ(doc.toPlainText(), "plain bold plain");
    for (int pos : {7, 10}) {  // inside the replaced word
        QTextCursor at(&doc);
        at.setPosition(pos);
        EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold) << pos;
    }
    QTextCursor before(&doc);
    before.setPosition(6);  // the space before it
    EXPECT_NE(before.charFormat().fontWeight(), QFont::Bold);
}

TEST(SpellCheckWalk, AWordThatCannotBeWrittenIsReportedAndTheWalkGoesOn) {
    FakeChecker checker({"cat"});
    checker.writable = false;
    QTextDocument doc;
    doc.setPlainText("zorp cat zorp qux");
    SpellCheckWalk w(doc, checker);
    ASSERT_TRUE(w.start());
    EXPECT_FALSE(w.canAddWord());
    EXPECT_EQ(w.replacement(), "zorp");  // no suggestions: the word itself
    EXPECT_FALSE(w.addWord().ok());
    EXPECT_EQ(w.word(), "qux");
}

}  // namespace
