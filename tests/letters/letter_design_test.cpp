// The letter designer driven as a user drives it: a letter typed, formatted, given
// fields, paragraph and page settings in each unit, a page break and a spell check,
// stored through the library and opened again; the designer's dialogs, RTF files,
// find and replace, the ruler and the default font; with a screenshot of each window.
#include "letters/find_replace_dlg.h"
#include "letters/length_units.h"
#include "letters/letter_editor.h"
#include "letters/letter_format_bar.h"
#include "letters/letter_ruler.h"
#include "letters/letter_text_edit.h"
#include "letters/letters_model.h"
#include "letters/letters_window.h"
#include "letters/rtf_preview_form.h"
#include "letters/page_prop_dlg.h"
#include "letters/paragraph_prop_dlg.h"
#include "letters/spell_check_dlg.h"
#include "letters_fixture.h"
#include "rtf/units.h"
#include "spell/hunspell_checker.h"

#include "tests/print/fake_printers.h"
#include "print/printer_device.h"
#include "modal_closer.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "ui/help_window.h"
#include "whats_this.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::letters;

namespace {

// Selects the first occurrence of text in the editor, as a user would with the mouse.
void select(QTextEdit* editor, const QString& text) {
    const QTextCursor found = editor->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    editor->setTextCursor(found);
}

void putCursorIn(QTextEdit* editor, const QString& text) {
    QTextCursor c = editor->document()->find(text);
    QVERIFY2(!c.isNull(), qPrintable(text));
    c.setPosition(c.selectionStart());
    editor->setTextCursor(c);
}

// The attributes of the text's first character.
rtf::CharAttributes charsOf(rtf::RichDocument& doc, const QString& text) {
    const QTextCursor found = doc.text().find(text);
    if (found.isNull())
        return {};
    QTextCursor first(&doc.text());
    first.setPosition(found.selectionStart() + 1);
    return rtf::charAttributes(first.charFormat(), doc.text().defaultFont());
}

rtf::ParagraphAttributes paragraphOf(rtf::RichDocument& doc, const QString& text) {
    const QTextCursor found = doc.text().find(text);
    return found.isNull() ? rtf::ParagraphAttributes{} : doc.paragraphAt(found.selectionStart());
}

// Types into a box as the user does: what was there is replaced.
void type(QLineEdit* box, const QString& text) {
    QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }

void show(QWidget& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The first and last word of each page of a PDF, as pdftotext reads them.
QStringList pdfPageEnds(const QString& pdf, int pages) {
    QStringList ends;
    for (int page = 1; page <= pages; ++page) {
        QProcess p;
        p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        p.waitForFinished(30000);
        // Ligatures the PDF may hold (fi, fl) read as their letters.
        const QStringList words = QString::fromUtf8(p.readAllStandardOutput())
                                      .normalized(QString::NormalizationForm_KC)
                                      .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ends << words.value(0) << words.value(words.size() - 1);
    }
    return ends;
}

const QString kBody = QStringLiteral("Thank you for your recieve order. We value your bussiness and Qorvelish service.");

}  // namespace

class LetterDesignTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TWPPageProp::forgetUnit(); }
    void aLetterTypedFormattedCheckedAndStoredOpensAsItWasLeft();
    void thePreviewOfTheEditedLetterBreaksPagesWhereThePaperDoes();
    void lengthsShowInEachUnitAndComeBackAsTwips();
    void untouchedValuesSurviveChangesOfUnit();
    void thePageMustLeaveRoomForText();
    void theDefaultFontComesFromTheSettingsAndIsKeptThere();
    void aPageBreakIsAskedFor();
    void spellCheckOfKnownWordsAndItsMissingOrReadOnlyDictionaries();
    void rtfFilesAreSavedLoadedAndInserted();
    void findAndReplaceKeepTheTextsFormat();
    void theRulerMovesIndentsAndTabStops();
    void everyWindowExplainsItselfAndHasItsHelpTopic();
};

void LetterDesignTest::aLetterTypedFormattedCheckedAndStoredOpensAsItWasLeft() {
    LettersHome h;
    h.home.write("QORVEL.dct", "en_US\n");
    ScriptedDialogService dialogs;
    LettersModel model(h.list);
    QVERIFY(model.open());

    TLetterDesign editor;
    const LettersModel::EditStart start = model.startEdit(true, editor.document());
    editor.setDescription(start.description);
    editor.setNewLetter(start.newLetter);
    show(editor);
    QCOMPARE(editor.windowTitle(), QString("Letter Designer"));
    QCOMPARE(editor.description(), QString("{untitled}"));
    QCOMPARE(editor.fieldList()->currentText(), QString("Full Name"));
    QCOMPARE(editor.command("DefaultFont")->text(), QString("&Default Font: Arial, 10 pt "));
    QCOMPARE(editor.command("WordWrap")->text(), QString("&Word Wrap is OFF"));
    QVERIFY(editor.command("SpellCheck")->isEnabled());
    QCOMPARE(editor.formatBar()->fontBox()->toolTip(), QString("Font"));
    QCOMPARE(editor.formatBar()->sizeBox()->toolTip(), QString("Font Size"));

    // Typed: four paragraphs with three fields.
    QTextEdit* text = editor.editor();
    QTest::keyClicks(text, "Dear ");
    editor.fieldList()->setCurrentText("First");
    editor.findChild<QPushButton*>("InsertButton")->click();
    QTest::keyClicks(text, ",");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, kBody);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "Sincerely, ");
    editor.insertField("Full Name");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "Second page on ");
    editor.insertField("Long Date");
    QCOMPARE(editor.document().plainText(), "Dear [First],\n" + kBody +
                                                "\nSincerely, [Full Name]\nSecond page on [Long Date]\n");
    QCOMPARE(charsOf(editor.document(), "Dear").family, QString("Arial"));
    QCOMPARE(charsOf(editor.document(), "Dear").pointSize, 10.0);

    // Formatted with the tool bar and its keys.
    TFormatBar* bar = editor.formatBar();
    select(text, "Thank you");
    bar->tool("Bold")->click();
    select(text, "value");
    QTest::keyClick(text, Qt::Key_I, Qt::ControlModifier);
    bar->tool("Underline")->click();
    select(text, "Sincerely");
    dialogs.colors.push_back(QColor(200, 0, 0));
    bar->tool("Color")->click();
    bar->sizeBox()->lineEdit()->selectAll();
    QTest::keyClicks(bar->sizeBox()->lineEdit(), "14");
    QTest::keyClick(bar->sizeBox()->lineEdit(), Qt::Key_Return);
    select(text, "Second page");
    bar->fontBox()->lineEdit()->selectAll();
    QTest::keyClicks(bar->fontBox()->lineEdit(), "Liberation Serif");
    QTest::keyClick(bar->fontBox()->lineEdit(), Qt::Key_Return);
    putCursorIn(text, "Sincerely");
    bar->tool("AlignCenter")->click();
    QVERIFY(bar->tool("AlignCenter")->isChecked());
    select(text, "value");
    QVERIFY(bar->tool("Italic")->isChecked() && bar->tool("Underline")->isChecked() && !bar->tool("Bold")->isChecked());

    // Paragraph settings in centimetres: typed values become twips.
    putCursorIn(text, "Thank you");
    dialogs.windows.push_back([](QDialog& d) {
        auto& p = static_cast<TParagraphPropDlg&>(d);
        if (p.windowTitle() != "Paragraph Properties" || p.unit() != LengthUnit::Inch || !p.sameAsLeft()->isChecked() ||
            box(p, "FirstIndent")->isEnabled())
            return false;
        p.unitButton(LengthUnit::Cm)->click();
        if (box(p, "LeftIndent")->toolTip() != "Specify left indent for the paragraph in centimeters")
            return false;
        type(box(p, "LeftIndent"), "2.54");
        if (p.firstIndent() != 1440)  // follows the left indent while "Same as Left Indent"
            return false;
        p.indentedBy()->click();
        type(box(p, "FirstIndent"), "3.81");
        type(box(p, "RightIndent"), "1.27");
        type(box(p, "SpaceBefore"), "12");
        type(box(p, "SpaceAfter"), "6");
        type(box(p, "LineHeight"), "14");
        saveShot(&p);
        p.findChild<QPushButton*>("Ok")->click();
        return true;
    });
    editor.command("ParagraphSettings")->trigger();
    rtf::ParagraphAttributes para = paragraphOf(editor.document(), "Thank you");
    QCOMPARE(para.leftIndent, 1440);
    QCOMPARE(para.firstLineIndent, 2160 - 1440);
    QCOMPARE(para.rightIndent, 720);
    QCOMPARE(para.spaceBefore, 240);
    QCOMPARE(para.spaceAfter, 120);
    QCOMPARE(para.lineSpacing, 280);
    QCOMPARE(editor.ruler()->shown().leftIndent, 1440);

    // Read back in inches, then in centimetres again; Cancel changes nothing.
    QStringList seen;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& p = static_cast<TParagraphPropDlg&>(d);
        seen << box(p, "LeftIndent")->text() << box(p, "FirstIndent")->text() << box(p, "SpaceBefore")->text()
             << box(p, "LineHeight")->text() << QString::number(p.indentedBy()->isChecked());
        p.unitButton(LengthUnit::Cm)->click();
        seen << box(p, "LeftIndent")->text() << box(p, "RightIndent")->text();
        type(box(p, "LeftIndent"), "9");
        return false;
    });
    editor.command("ParagraphSettings")->trigger();
    QCOMPARE(seen, (QStringList{"1.00", "1.50", "12", "14", "1", "2.54", "1.27"}));
    QCOMPARE(paragraphOf(editor.document(), "Thank you"), para);

    // Page settings in each unit.
    dialogs.windows.push_back([](QDialog& d) {
        auto& p = static_cast<TWPPageProp&>(d);
        if (p.windowTitle() != "Page Properties" || !p.unitButton(LengthUnit::Inch)->isChecked() ||
            box(p, "PageWidth")->text() != "8.50" || box(p, "LeftMargin")->text() != "1.00")
            return false;
        type(box(p, "PageWidth"), "8.27");  // A4 in inches
        p.unitButton(LengthUnit::Cm)->click();
        type(box(p, "PageHeight"), "29.7");
        type(box(p, "TopMargin"), "2");
        p.unitButton(LengthUnit::Twips)->click();
        if (box(p, "PageWidth")->text() != "11909")
            return false;
        type(box(p, "LeftMargin"), "720");
        type(box(p, "RightMargin"), "1080");
        saveShot(&p);
        p.findChild<QPushButton*>("Ok")->click();
        return true;
    });
    editor.command("PageSettings")->trigger();
    QCOMPARE(editor.document().pageSettings(), (rtf::PageSettings{11909, 16838, 720, 1080, 1134, 1440}));
    QCOMPARE(TWPPageProp::rememberedUnit(), LengthUnit::Twips);
    QCOMPARE(text->lineWrapColumnOrWidth(), qRound((11909 - 720 - 1080) / 15.0 + 2 * text->document()->documentMargin()));

    // A page break before the last paragraph, after being asked.
    putCursorIn(text, "Second page");
    dialogs.answers = {true};
    editor.command("InsertPageBreak")->trigger();
    QCOMPARE(dialogs.shown.back().title, QString("PAGE BREAK"));
    QCOMPARE(dialogs.shown.back().text, QString("Insert a page break?"));
    QVERIFY(paragraphOf(editor.document(), "Second page").pageBreakBefore);
    QVERIFY(!paragraphOf(editor.document(), "Sincerely").pageBreakBefore);
    saveShot(&editor, "formatted");

    // Spell check: one word changed to a suggestion, one skipped, one added.
    QStringList stops;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& s = static_cast<TSpellCheckDialog&>(d);
        stops << s.wordBox()->text();
        if (text->textCursor().selectedText() != "recieve")
            return false;
        const QList<QListWidgetItem*> receive = s.suggestionList()->findItems("receive", Qt::MatchExactly);
        if (receive.isEmpty() || s.replaceBox()->text() != s.suggestionList()->item(0)->text())
            return false;
        saveShot(&s, "misspelt");
        s.suggestionList()->setCurrentItem(receive.first());
        s.button("Replace")->click();
        stops << s.wordBox()->text();
        s.button("SkipWord")->click();
        stops << s.wordBox()->text();
        s.button("AddWord")->click();
        return true;
    });
    editor.command("SpellCheck")->trigger();
    QCOMPARE(stops, (QStringList{"recieve", "bussiness", "Qorvelish"}));
    QCOMPARE(dialogs.lastText(), TSpellCheckDialog::kComplete);
    QVERIFY(editor.document().plainText().contains("your receive order"));
    QVERIFY(h.home.read("QORVELu.dct").split('\n').contains("Qorvelish"));
    QCOMPARE(text->textCursor().position(), 0);
    QVERIFY(charsOf(editor.document(), "Thank").bold);

    // Escape asks before the work is dropped.
    dialogs.answers = {false};
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(editor.isVisible());
    QCOMPARE(dialogs.shown.back().text, QString("Drop the changes made to this letter?"));

    // Kept in the library and opened again.
    editor.findChild<QLineEdit*>("Description")->setText("Thanks");
    editor.findChild<QPushButton*>("Ok")->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QVERIFY(model.finishEdit(start, editor.description(), editor.document()));
    const QString typed = editor.document().plainText();

    TLetterDesign again;
    const LettersModel::EditStart reopen = model.startEdit(false, again.document());
    QCOMPARE(reopen.description, QString("Thanks"));
    QVERIFY(reopen.report.clean());
    show(again);
    rtf::RichDocument& doc = again.document();
    QCOMPARE(doc.plainText(), typed);
    QCOMPARE(doc.pageSettings(), (rtf::PageSettings{11909, 16838, 720, 1080, 1134, 1440}));
    QVERIFY(charsOf(doc, "Thank you").bold);
    QVERIFY(!charsOf(doc, "for your").bold);
    QVERIFY(charsOf(doc, "value").italic && charsOf(doc, "value").underline);
    QCOMPARE(charsOf(doc, "Sincerely").color, QColor(200, 0, 0));
    QCOMPARE(charsOf(doc, "Sincerely").pointSize, 14.0);
    QCOMPARE(charsOf(doc, "Second page").family, QString("Liberation Serif"));
    QCOMPARE(charsOf(doc, "Dear").family, QString("Arial"));
    QCOMPARE(paragraphOf(doc, "Sincerely").alignment, rtf::Alignment::Center);
    QCOMPARE(paragraphOf(doc, "Thank you"), para);
    QVERIFY(paragraphOf(doc, "Second page").pageBreakBefore);
    QCOMPARE(again.editor()->lineWrapColumnOrWidth(), text->lineWrapColumnOrWidth());
    // Nothing changed: Cancel closes without asking.
    const size_t asked = dialogs.shown.size();
    again.findChild<QPushButton*>("Cancel")->click();
    QVERIFY(!again.isVisible());
    QCOMPARE(dialogs.shown.size(), asked);
}

void LetterDesignTest::thePreviewOfTheEditedLetterBreaksPagesWhereThePaperDoes() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    FakePrinters printers;
    printers.install();
    RealPrintersAfterTest restore;
    print::PrinterDevice::shared().SelectPrinter(print::PrinterDevice::kPdfPrinter);
    LettersHome h;
    h.add({{"LNAME", "Baker"}, {"FNAME", "Beatrice"}, {"STREET", "4 Elm St"}, {"CITY", "Salem"}, {"STATE", "MA"}});
    ScriptedDialogService dialogs;
    TqVLetters letters(h.list);
    QVERIFY(letters.prepare());
    show(letters);

    // Written in the designer: paragraphs of every kind over three pages and a bit, one
    // forced onto a new page, on A4 with narrow margins; looked at in the preview there.
    QStringList previewEnds;
    int previewPages = 0;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& editor = static_cast<TLetterDesign&>(d);
        editor.findChild<QLineEdit*>("Description")->setText("Long");
        QTextEdit* text = editor.editor();
        QTest::keyClicks(text, "Dear ");
        editor.insertField("Full Name");
        QTest::keyClick(text, Qt::Key_Return);
        const QString sentence = "Our records show that [First] has been a valued member since the spring, and we "
                                 "would like to thank you for your continued support of the association. ";
        for (int i = 0; i < 14; ++i) {
            text->insertPlainText(sentence.repeated(2 + i % 4));
            if (i % 3 == 0) {
                select(text, "valued member");
                editor.formatBar()->tool("Bold")->click();
                text->moveCursor(QTextCursor::End);
            }
            QTest::keyClick(text, Qt::Key_Return);
        }
        putCursorIn(text, "Dear");
        dialogs.windows.push_back([](QDialog& p) {
            type(box(p, "LeftIndent"), "0.5");
            type(box(p, "SpaceAfter"), "10");
            p.findChild<QPushButton*>("Ok")->click();
            return true;
        });
        QTextCursor middle = text->textCursor();
        middle.movePosition(QTextCursor::End);
        middle.movePosition(QTextCursor::PreviousBlock);
        middle.movePosition(QTextCursor::PreviousBlock);
        middle.movePosition(QTextCursor::PreviousBlock);
        middle.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        text->setTextCursor(middle);
        editor.command("ParagraphSettings")->trigger();
        dialogs.windows.push_back([](QDialog& p) {
            p.findChild<QRadioButton*>("Cm")->click();
            for (const char* margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
                type(box(p, margin), "1.9");
            type(box(p, "PageWidth"), "21");
            type(box(p, "PageHeight"), "29.7");
            p.findChild<QPushButton*>("Ok")->click();
            return true;
        });
        editor.command("PageSettings")->trigger();
        text->moveCursor(QTextCursor::End);
        text->moveCursor(QTextCursor::PreviousBlock);
        dialogs.answers.push_back(true);
        editor.command("InsertPageBreak")->trigger();

        dialogs.windows.push_back([&](QDialog& w) {
            auto& preview = static_cast<TRTFPreviewForm&>(w);
            const QTextDocument& merged = preview.RTFFinal().text();
            for (bool more = true; more; ++previewPages) {
                const int start = preview.model().start();
                more = preview.model().hasNextPage();
                if (more)
                    preview.NextPage();
                const int end = more ? preview.model().start() : merged.characterCount() - 1;
                QTextCursor page(const_cast<QTextDocument*>(&merged));
                page.setPosition(start);
                page.setPosition(end, QTextCursor::KeepAnchor);
                const QStringList words = page.selectedText().split(QRegularExpression("[\\s\\x{2029}\\x{2028}]+"),
                                                                     Qt::SkipEmptyParts);
                previewEnds << words.value(0) << words.value(words.size() - 1);
            }
            return false;
        });
        editor.findChild<QPushButton*>("Preview")->click();
        return true;
    });
    letters.NewButtonClick();
    QVERIFY2(previewPages >= 3, qPrintable(previewEnds.join(" ")));

    QTemporaryDir dir;
    letters.scopeButton(RecordScope::Choice::CurrentRecord)->setChecked(true);
    dialogs.prints.push_back([](PrintDialogRequest&) { return true; });
    dialogs.files.push_back(dir.filePath("long.pdf"));
    dialogs.windows.push_back([](QDialog&) { return true; });
    letters.PrintButtonClick();
    QVERIFY(QFile::exists(dir.filePath("long.pdf")));
    const QStringList paperEnds = pdfPageEnds(dir.filePath("long.pdf"), previewPages + 1);
    QCOMPARE(paperEnds, previewEnds + QStringList(2, QString()));  // and no page more on paper
    QCOMPARE(previewEnds.first(), QString("Dear"));
    QCOMPARE(previewEnds.at(previewEnds.size() - 2), QString("Our"));  // the page break's paragraph
}

void LetterDesignTest::lengthsShowInEachUnitAndComeBackAsTwips() {
    struct Case {
        LengthUnit unit;
        QString typed;
        int twips;
        QString shown;
    };
    const Case cases[] = {
        {LengthUnit::Inch, "1", 1440, "1.00"},
        {LengthUnit::Inch, "8.5", 12240, "8.50"},
        {LengthUnit::Inch, "-0.25", -360, "-0.25"},
        {LengthUnit::Cm, "2.54", 1440, "2.54"},
        {LengthUnit::Cm, "1", 567, "1.00"},
        {LengthUnit::Cm, "21", 11906, "21.00"},
        {LengthUnit::Twips, "720", 720, "720"},
        {LengthUnit::Twips, "15840", 15840, "15840"},  // no thousands separator to trip over
        {LengthUnit::Points, "12", 240, "12"},
        {LengthUnit::Points, "10.5", 210, "11"},
        {LengthUnit::Inch, "", 0, "0.00"},      // an empty box counts as 0
        {LengthUnit::Inch, ".", 0, "0.00"},     // and so does a lone separator
        {LengthUnit::Inch, "1,5", 2160, "1.50"},  // a comma where a point was meant
        {LengthUnit::Inch, "9999999", kMaxTwips, "1000.00"},
    };
    for (const Case& c : cases) {
        QCOMPARE(lengthTwips(c.typed, c.unit), c.twips);
        QCOMPARE(lengthText(c.twips, c.unit), c.shown);
    }
}

void LetterDesignTest::untouchedValuesSurviveChangesOfUnit() {
    // 1441 twips shows as 1.00 inch; looked at in every unit and kept, it stays 1441.
    ScriptedDialogService dialogs;
    rtf::RichDocument doc;
    doc.setPageSettings({12241, 15839, 1441, 1439, 1000, 999});
    TWPPageProp page(doc);
    for (LengthUnit u : {LengthUnit::Cm, LengthUnit::Twips, LengthUnit::Inch})
        page.unitButton(u)->click();
    page.findChild<QPushButton*>("Ok")->click();
    QCOMPARE(doc.pageSettings(), (rtf::PageSettings{12241, 15839, 1441, 1439, 1000, 999}));

    QTextCursor c(&doc.text());
    rtf::ParagraphAttributes a;
    a.leftIndent = 1441;
    a.firstLineIndent = -361;
    a.rightIndent = 7;
    a.spaceBefore = 250;  // 12.5 points, shown as 13
    a.lineSpacing = 360;
    a.lineMultiple = true;  // one and a half lines: no points to show
    a.tabs = {{720, rtf::TabStop::Right}};
    a.alignment = rtf::Alignment::Justify;
    doc.setParagraph(c, a);
    TParagraphPropDlg paragraph(c);
    QVERIFY(paragraph.indentedBy()->isChecked());
    paragraph.unitButton(LengthUnit::Cm)->click();
    paragraph.unitButton(LengthUnit::Inch)->click();
    paragraph.findChild<QPushButton*>("Ok")->click();
    QCOMPARE(doc.paragraphAt(0), a);
}

void LetterDesignTest::thePageMustLeaveRoomForText() {
    ScriptedDialogService dialogs;
    rtf::RichDocument doc;
    const rtf::PageSettings before = doc.pageSettings();
    TWPPageProp page(doc);
    show(page);
    type(box(page, "LeftMargin"), "4.25");
    type(box(page, "RightMargin"), "4.25");
    page.findChild<QPushButton*>("Ok")->click();
    QVERIFY(page.isVisible());
    QVERIFY(dialogs.lastText().contains("too little room"));
    QCOMPARE(doc.pageSettings(), before);
    type(box(page, "PageWidth"), "0");
    page.findChild<QPushButton*>("Ok")->click();
    QCOMPARE(doc.pageSettings(), before);
    page.findChild<QPushButton*>("Cancel")->click();
    QCOMPARE(TWPPageProp::rememberedUnit(), LengthUnit::Inch);
}

void LetterDesignTest::theDefaultFontComesFromTheSettingsAndIsKeptThere() {
    TempHome home;
    ScriptedDialogService dialogs;
    {
        // No "Letter" section: a new letter typed without changes is in Arial 10.
        TLetterDesign editor;
        editor.setNewLetter(true);
        show(editor);
        QTest::mouseClick(editor.editor()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QTest::keyClicks(editor.editor(), "Hello");
        const rtf::CharAttributes a = charsOf(editor.document(), "Hello");
        QCOMPARE(a.family, QString("Arial"));
        QCOMPARE(a.pointSize, 10.0);
        QVERIFY(!a.bold && !a.italic);

        // Cancelled, the keys are written all the same.
        dialogs.fonts.push_back(std::nullopt);
        editor.command("DefaultFont")->trigger();
        ProfileFile ini(home.settingsPath());
        QCOMPARE(ini.readString("Letter", "DefaultFontName"), QString("Arial"));
        QCOMPARE(ini.readString("Letter", "DefaultFontSize"), QString("10"));
        QCOMPARE(ini.readString("Letter", "DefaultFontBold"), QString("0"));

        QFont chosen("Liberation Mono");
        chosen.setPointSize(12);
        chosen.setBold(true);
        chosen.setItalic(true);
        dialogs.fonts.push_back(chosen);
        editor.command("DefaultFont")->trigger();
        QCOMPARE(editor.command("DefaultFont")->text(), QString("&Default Font: Liberation Mono, 12 pt , bold, italic"));
        QTest::keyClicks(editor.editor(), " there");
        QVERIFY(charsOf(editor.document(), "there").bold);
        QCOMPARE(ini.readString("Letter", "DefaultFontItalic"), QString("1"));
    }
    // The next new letter starts in it; a stored one keeps its own fonts.
    TLetterDesign next;
    next.setNewLetter(true);
    show(next);
    QTest::keyClicks(next.editor(), "Again");
    QCOMPARE(charsOf(next.document(), "Again").family, QString("Liberation Mono"));
    QCOMPARE(charsOf(next.document(), "Again").pointSize, 12.0);
    TLetterDesign stored;
    stored.document().loadRtf(letterRtf("Kept\\par"));
    show(stored);
    QTest::keyClicks(stored.editor(), "Also");
    QCOMPARE(charsOf(stored.document(), "Also").family, QString("Arial"));

    // Settings the user mangled give the defaults.
    home.write("QORVEL.ini", "[Letter]\nDefaultFontName=\nDefaultFontSize=-3\nDefaultFontBold=yes\n");
    QCOMPARE(LetterDefaultFont::load(ProfileFile(home.settingsPath())), LetterDefaultFont());
}

void LetterDesignTest::aPageBreakIsAskedFor() {
    ScriptedDialogService dialogs;
    TLetterDesign editor;
    editor.document().loadRtf(letterRtf("One\\par Two\\par"));
    show(editor);
    putCursorIn(editor.editor(), "Two");
    const QByteArray before = editor.document().toRtf();
    dialogs.answers = {false};
    editor.InsertPageBreakClick();
    QCOMPARE(editor.document().toRtf(), before);
    dialogs.answers = {true};
    editor.InsertPageBreakClick();
    QVERIFY(editor.document().toRtf().contains("\\pagebb"));
    QVERIFY(!paragraphOf(editor.document(), "One").pageBreakBefore);
    QCOMPARE(editor.document().pageCount(editor.document().pageSettings().contentInches().size()), 2);
}

void LetterDesignTest::spellCheckOfKnownWordsAndItsMissingOrReadOnlyDictionaries() {
    TempHome home;
    ScriptedDialogService dialogs;
    {
        TLetterDesign editor;  // no QORVEL.dct
        QVERIFY(!editor.command("SpellCheck")->isEnabled());
    }
    home.write("QORVEL.dct", "xx_NOWHERE\n");
    QVERIFY(!TLetterDesign().command("SpellCheck")->isEnabled());
    home.write("QORVEL.dct", "en_US\n");

    // Every word known (fields and addresses are not words to check): done at once.
    TLetterDesign editor;
    QVERIFY(editor.command("SpellCheck")->isEnabled());
    editor.document().loadRtf(letterRtf("Dear [First], write to info@example.com today.\\par"));
    show(editor);
    dialogs.windows.push_back([](QDialog& d) { return !d.isVisible(); });
    editor.SpellCheckClick();
    QCOMPARE(dialogs.texts(), QStringList{TSpellCheckDialog::kComplete});

    // A word list that cannot be written: said so, the check goes on without Add Word.
    QVERIFY(QFile::remove(home.file("QORVELu.dct")));  // made empty by the first check
    QVERIFY(QDir(home.path()).mkdir("QORVELu.dct"));   // what even the administrator cannot write to
    editor.document().loadRtf(letterRtf("This is speld wrong.\\par"));
    QStringList stops;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& s = static_cast<TSpellCheckDialog&>(d);
        stops << s.wordBox()->text() << QString::number(s.button("AddWord")->isEnabled());
        s.button("SkipWord")->click();
        return true;
    });
    editor.SpellCheckClick();
    QCOMPARE(stops, (QStringList{"speld", "0"}));
    QVERIFY(dialogs.texts().at(1).contains("QORVELu.dct"));
    QCOMPARE(dialogs.lastText(), TSpellCheckDialog::kComplete);
}

void LetterDesignTest::rtfFilesAreSavedLoadedAndInserted() {
    TempHome home;
    ScriptedDialogService dialogs;
    TLetterDesign editor;
    editor.setDescription("Notice");
    editor.document().loadRtf(letterRtf("{\\b Bold} start\\par"));
    show(editor);

    dialogs.files.push_back(home.file("notice.rtf"));
    editor.command("SaveAsRtf")->trigger();
    QCOMPARE(dialogs.fileRequests.back().defaultExtension, QString("rtf"));
    rtf::RichDocument saved;
    QString error;
    QVERIFY(saved.loadFile(home.file("notice.rtf"), &error));
    QCOMPARE(saved.plainText(), QString("Bold start\n"));

    // A file that cannot be read leaves the letter as it was, and says so.
    const QByteArray before = editor.document().toRtf();
    dialogs.files.push_back(home.file("missing.rtf"));
    editor.command("LoadRtf")->trigger();
    QCOMPARE(editor.document().toRtf(), before);
    QVERIFY(dialogs.lastText().contains("missing.rtf"));
    dialogs.files.push_back(home.path());  // a folder
    editor.command("InsertRtf")->trigger();
    QCOMPARE(editor.document().toRtf(), before);
    QCOMPARE(dialogs.shown.back().kind, QString("message"));

    // Loaded: text and page of the file.
    home.write("other.rtf", "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1134 Other {\\i text}\\par}");
    dialogs.files.push_back(home.file("other.rtf"));
    editor.command("LoadRtf")->trigger();
    QCOMPARE(editor.document().plainText(), QString("Other text\n"));
    QCOMPARE(editor.document().pageSettings().width, 11906);
    QCOMPARE(editor.document().pageSettings().left, 1134);

    // Inserted at the text cursor; the page stays.
    putCursorIn(editor.editor(), "text");
    dialogs.files.push_back(home.file("notice.rtf"));
    editor.command("InsertRtf")->trigger();
    // A file of one paragraph goes in within the paragraph.
    QCOMPARE(editor.document().plainText(), QString("Other Bold starttext\n"));
    QVERIFY(charsOf(editor.document(), "Bold").bold);
    QCOMPARE(editor.document().pageSettings().width, 11906);
}

void LetterDesignTest::findAndReplaceKeepTheTextsFormat() {
    ScriptedDialogService dialogs;
    TLetterDesign editor;
    editor.document().loadRtf(letterRtf("Dear {\\b customer}, every Customer counts.\\par Customers: {\\i customer}\\par"));
    show(editor);
    QTextEdit* text = editor.editor();

    TFindReplaceDlg find(TFindReplaceDlg::Mode::Find, text);
    QCOMPARE(find.windowTitle(), QString("Find"));
    find.findBox()->setText("customer");
    QStringList found;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(find.FindNext());
        found << QString::number(text->textCursor().selectionStart());
    }
    // Four matches, letter case ignored, then round to the first again.
    QCOMPARE(found, (QStringList{"5", "21", "38", "49", "5"}));
    find.wholeWord()->setChecked(true);
    find.matchCase()->setChecked(true);
    QVERIFY(find.FindNext());
    QCOMPARE(text->textCursor().selectionStart(), 49);
    find.findBox()->setText("nobody");
    QVERIFY(!find.FindNext());
    QCOMPARE(dialogs.lastText(), QString("Cannot find \"nobody\"."));
    saveShot(&find, "find");

    TFindReplaceDlg replace(TFindReplaceDlg::Mode::Replace, text);
    QCOMPARE(replace.windowTitle(), QString("Replace"));
    replace.findBox()->setText("customer");
    replace.replaceBox()->setText("the customer");
    replace.wholeWord()->setChecked(true);
    text->moveCursor(QTextCursor::Start);
    QVERIFY(replace.FindNext());
    QVERIFY(replace.Replace());  // the first replaced, the next selected
    QCOMPARE(text->textCursor().selectedText(), QString("Customer"));
    QVERIFY(charsOf(editor.document(), "the customer").bold);
    // Every match, the one put in just now too, but what Replace All puts in is not
    // searched again, and "Customers" is no whole word.
    QCOMPARE(replace.ReplaceAll(), 3);
    QCOMPARE(dialogs.lastText(), QString("3 replacements made."));
    QCOMPARE(editor.document().plainText(),
             QString("Dear the the customer, every the customer counts.\nCustomers: the customer\n"));
    QTextCursor last = text->document()->find("the", text->document()->find("Customers:"));
    last.setPosition(last.selectionStart() + 1);
    QVERIFY(last.charFormat().fontItalic());  // the italic match's text is italic
    saveShot(&replace, "replace");
    text->document()->undo();
    QCOMPARE(editor.document().plainText(),
             QString("Dear the customer, every Customer counts.\nCustomers: customer\n"));
}

void LetterDesignTest::theRulerMovesIndentsAndTabStops() {
    TLetterDesign editor;
    editor.document().loadRtf(letterRtf("First paragraph\\par Second paragraph\\par"));
    show(editor);
    TRuler* ruler = editor.ruler();
    QTextEdit* text = editor.editor();
    QTextCursor both = text->document()->find("First");
    both.setPosition(text->document()->find("Second").selectionEnd(), QTextCursor::KeepAnchor);
    text->setTextCursor(both);

    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(ruler, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, ruler->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(ruler, &move);
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
    };
    const int bottom = ruler->height() - 4, top = 3;
    // The lower left triangle: the lines move half an inch in, the first line stays.
    drag({ruler->xOf(0), bottom}, {ruler->xOf(720), bottom});
    for (const char* p : {"First", "Second"}) {
        QCOMPARE(paragraphOf(editor.document(), p).leftIndent, 720);
        QCOMPARE(paragraphOf(editor.document(), p).firstLineIndent, -720);
    }
    // The upper one: the first line alone, snapped to sixteenths of an inch.
    drag({ruler->xOf(0), top}, {ruler->xOf(1445), top});
    QCOMPARE(paragraphOf(editor.document(), "Second").firstLineIndent, 1440 - 720);
    // The right one.
    const int width = rtf::documentPixelsToTwips(editor.editor()->textWidth());
    drag({ruler->xOf(width), bottom}, {ruler->xOf(width - 1440), bottom});
    QCOMPARE(paragraphOf(editor.document(), "First").rightIndent, 1440);
    // A click sets a left tab stop; dragged down off the ruler it goes.
    QTest::mouseClick(ruler, Qt::LeftButton, {}, {ruler->xOf(2880), top});
    QCOMPARE(paragraphOf(editor.document(), "Second").tabs, (QList<rtf::TabStop>{{2880, rtf::TabStop::Left}}));
    drag({ruler->xOf(2880), bottom}, {ruler->xOf(3600), bottom});
    QCOMPARE(paragraphOf(editor.document(), "First").tabs, (QList<rtf::TabStop>{{3600, rtf::TabStop::Left}}));
    drag({ruler->xOf(3600), bottom}, {ruler->xOf(3600), bottom + 60});
    QVERIFY(paragraphOf(editor.document(), "First").tabs.isEmpty());
    // One step to undo each.
    text->document()->undo();
    QCOMPARE(paragraphOf(editor.document(), "First").tabs.size(), 1);
    saveShot(ruler);
}

void LetterDesignTest::everyWindowExplainsItselfAndHasItsHelpTopic() {
    TempHome home;
    home.write("QORVEL.dct", "en_US\n");
    ScriptedDialogService dialogs;
    TLetterDesign editor;
    editor.document().loadRtf(letterRtf("Misspeled\\par"));
    HunspellChecker checker;
    TParagraphPropDlg paragraph(editor.editor()->textCursor());
    TWPPageProp page(editor.document());
    TFindReplaceDlg replace(TFindReplaceDlg::Mode::Replace, editor.editor());
    TSpellCheckDialog spell(editor.editor(), checker);
    const std::pair<QWidget*, int> windows[] = {
        {&editor, 1085}, {&paragraph, 5021}, {&page, 5022}, {&replace, 5023}, {&spell, 1084},
    };
    for (const auto& [window, topic] : windows) {
        QVERIFY2(withoutWhatsThis(window).isEmpty(), qPrintable(withoutWhatsThis(window).join(", ")));
        int shown = 0;
        ModalCloser closer([&](QDialog* d) {
            if (auto* help = qobject_cast<THelpWindow*>(d))
                shown = help->topic();
            d->reject();
        });
        window->findChild<QPushButton*>("Help")->click();
        QCOMPARE(shown, topic);
        QVERIFY(helpTopicExists(topic));
    }
    for (QAction* a : editor.menus()->findChildren<QAction*>())
        QVERIFY2(!a->menu() ? !a->whatsThis().isEmpty() : true, qPrintable(a->text()));
}

QTEST_MAIN(LetterDesignTest)
#include "letter_design_test.moc"
