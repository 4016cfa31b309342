// The letter library: how a letter's RTF lies in its memo, storing and loading letters,
// and the library commands of the letters window.
#include "letters/letters_model.h"
#include "letters/stored_rtf.h"
#include "letters_fixture.h"

#include "tests/rtf/document_snapshot.h"
#include "rtf/rich_document.h"
#include "scripted_dialog_service.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;

namespace {

TEST(StoredRtf, LinesEndWithCrLfAndAMultipleOfFourGetsABlank) {
    const struct {
        QByteArray rtf;
        QString stored;
    } cases[] = {
        {"", ""},
        {"{\\rtf1 a}", "{\\rtf1 a}\r\n"},            // 11 characters stay
        {"{\\rtf1 ab}", "{\\rtf1 ab} \r\n"},         // 12 get a blank at the end of the last line
        {"{\\rtf1\na}\n", "{\\rtf1\r\na} \r\n"},      // 12: a final line end starts no line
        {"{\\rtf1\r\nab}", "{\\rtf1\r\nab}\r\n"},    // 13
        {"{\\rtf1\rabc}", "{\\rtf1\r\nabc}\r\n"},     // 14
        {"{\\rtf1\n\nabc}", "{\\rtf1\r\n\r\nabc} \r\n"},  // 16: empty lines are lines
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedRtfText(c.rtf), c.stored) << c.rtf.toStdString();

    // 400 characters as stored become 401; 401 stay.
    const QByteArray line(98, 'x');
    const QByteArray four = line + "\n" + line + "\n" + line + "\n" + line + "\n";
    EXPECT_EQ(storedRtfText(four).size(), 401);
    EXPECT_TRUE(storedRtfText(four).endsWith("x \r\n"));
    EXPECT_EQ(storedRtfText(four + "y").size(), 401 + 2);  // 403 after "y\r\n"
    EXPECT_EQ(storedRtfText(line + "\n" + line + "\n" + line + "\n" + line + "y\n").size(), 401);
}

class LetterLibrary : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.open()); }
    LettersHome home;
    ScriptedDialogService dialogs;
    LetterTable table;
};

TEST_F(LetterLibrary, ALetterComesBackAsItWasStored) {
    for (const char* name : {"styled.libreoffice.rtf", "a4-intl.abiword.rtf"}) {
        SCOPED_TRACE(name);
        rtf::RichDocument doc;
        ASSERT_TRUE(doc.loadFile(fixturePath(QString::fromLatin1(name)), nullptr));
        ASSERT_TRUE(table.append(QString::fromLatin1(name), doc));
        const QString memo = table.dataset().memo("RTF");
        EXPECT_TRUE(memo.endsWith("\r\n"));
        EXPECT_FALSE(memo.contains(QRegularExpression("[^\r]\n")));
        EXPECT_NE(memo.size() % 4, 0);
        EXPECT_EQ(memo, storedRtfText(doc.toRtf()));

        rtf::RichDocument back;
        back.loadRtf("{\\rtf1 something else}");
        EXPECT_TRUE(table.LoadRichText(back).clean());
        EXPECT_EQ(snapshot(back.text()), snapshot(doc.text()));
        EXPECT_EQ(back.pageSettings(), doc.pageSettings());
    }
}

TEST_F(LetterLibrary, MemosThatAreEmptyOrNotRtfStillLoad) {
    const struct {
        QString memo;
        QString text;
        bool plain;
    } cases[] = {
        {"", "\n", false},
        {"Dear [First],\r\nsee you.\r\n", "Dear [First],\nsee you.\n\n", true},  // the last line end starts a line
        {QString::fromUtf8("Caf\u00e9 cr\u00e8me"), QString::fromUtf8("Caf\u00e9 cr\u00e8me\n"), true},
        {"{\\rtf1 broken {\\b off", "broken off\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        ASSERT_TRUE(table.dataset().insert());
        table.dataset().setText("DESCRIPT", "odd");
        ASSERT_TRUE(table.dataset().setMemo("RTF", c.memo));
        ASSERT_TRUE(table.dataset().post());
        rtf::RichDocument doc;
        const rtf::ReadReport report = table.LoadRichText(doc);
        EXPECT_EQ(doc.plainText(), c.text);
        EXPECT_EQ(report.plainText, c.plain);
        ASSERT_TRUE(table.remove());
    }
}

TEST_F(LetterLibrary, ListedInDescriptionOrderAndFoundWhateverTheCase) {
    rtf::RichDocument doc;
    doc.loadRtf(letterRtf("x\\par"));
    for (const char* d : {"welcome", "Reminder", "Annual renewal"})
        ASSERT_TRUE(table.append(QString::fromLatin1(d), doc));
    QStringList names;
    for (const LetterTable::Entry& e : table.letters())
        names << e.description;
    EXPECT_EQ(names, (QStringList{"Annual renewal", "Reminder", "welcome"}));
    EXPECT_EQ(table.description(), "Annual renewal");  // the one just stored
    const uint32_t reminder = table.find("  REMINDER ");
    ASSERT_NE(reminder, 0u);
    EXPECT_EQ(table.find("nothing"), 0u);

    ASSERT_TRUE(table.select(reminder));
    ASSERT_TRUE(table.modify("Final reminder", doc));
    EXPECT_EQ(table.description(), "Final reminder");
    EXPECT_EQ(table.letters().size(), 3);
    ASSERT_TRUE(table.remove());
    EXPECT_EQ(table.description(), "Annual renewal");
    EXPECT_EQ(table.letters().size(), 2);
}

TEST_F(LetterLibrary, CloneAndDeleteAskFirst) {
    rtf::RichDocument doc;
    doc.loadRtf(letterRtf("{\\b Dear} [First]\\par"));
    ASSERT_TRUE(table.append("Welcome", doc));
    table.close();
    LettersModel model(home.list);
    ASSERT_TRUE(model.open());
    EXPECT_TRUE(model.letterButtonsEnabled());
    EXPECT_FALSE(model.filterChoiceEnabled());

    dialogs.answers = {false, true};
    EXPECT_FALSE(model.Clone());
    EXPECT_TRUE(model.Clone());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "CLONE");
    EXPECT_EQ(dialogs.shown[1].text, "Clone \"Welcome\"?");
    EXPECT_EQ(model.table().description(), "Clone of Welcome");
    rtf::RichDocument clone;
    model.table().LoadRichText(clone);
    EXPECT_EQ(snapshot(clone.text()), snapshot(doc.text()));

    dialogs.answers = {false, true, true};
    EXPECT_FALSE(model.Delete());
    EXPECT_EQ(dialogs.shown.back().title, "DELETE");
    EXPECT_EQ(dialogs.shown.back().text, "Delete \"Clone of Welcome\"?");
    EXPECT_TRUE(model.Delete());
    EXPECT_TRUE(model.letterButtonsEnabled());
    EXPECT_TRUE(model.Delete());
    EXPECT_FALSE(model.letterButtonsEnabled());
    EXPECT_FALSE(model.Delete());  // nothing left to ask about
    EXPECT_EQ(dialogs.shown.size(), 5u);
}

TEST_F(LetterLibrary, NewAndModifyStoreWhatTheEditorAccepted) {
    table.close();
    home.add({{"LNAME", "Adams"}});
    home.filterLastNames("A");
    LettersModel model(home.list);
    ASSERT_TRUE(model.open());
    EXPECT_TRUE(model.filterChoiceEnabled());

    rtf::RichDocument editor;
    editor.loadRtf("{\\rtf1 left over}");
    LettersModel::EditStart start = model.startEdit(false, editor);  // an empty library: a new letter
    EXPECT_TRUE(start.newLetter);
    EXPECT_EQ(start.description, "{untitled}");
    EXPECT_EQ(editor.plainText(), "\n");
    editor.loadRtf(letterRtf("Hello [First]\\par"));
    ASSERT_TRUE(model.finishEdit(start, "Hello", editor));

    start = model.startEdit(false, editor);
    EXPECT_FALSE(start.newLetter);
    EXPECT_EQ(start.description, "Hello");
    EXPECT_EQ(editor.plainText(), "Hello [First]\n");
    editor.loadRtf(letterRtf("Goodbye [First]\\par"));
    ASSERT_TRUE(model.finishEdit(start, "Goodbye", editor));
    EXPECT_EQ(model.table().letters().size(), 1);

    start = model.startEdit(true, editor);
    ASSERT_TRUE(model.finishEdit(start, "Second", editor));
    EXPECT_EQ(model.table().letters().size(), 2);
    rtf::RichDocument stored;
    ASSERT_TRUE(model.table().select(model.table().find("Goodbye")));
    model.table().LoadRichText(stored);
    EXPECT_EQ(stored.plainText(), "Goodbye [First]\n");

    model.setCopies(0);
    EXPECT_EQ(model.copies(), 1);
    model.setCopies(5000);
    EXPECT_EQ(model.copies(), 999);
}

}  // namespace
