// The letters' windows driven as a user drives them: the letters window with its
// library commands, the print status window (completed, cancelled, failed) and the
// preview at every zoom step, with a screenshot of each.
#include "letters/letter_editor.h"
#include "letters/letter_print_window.h"
#include "letters/letters_window.h"
#include "letters/print_letters.h"
#include "letters/rtf_preview_form.h"
#include "letters_fixture.h"

#include "tests/print/fake_printers.h"
#include "data/borrowed_table.h"
#include "print/printer_device.h"
#include "scripted_dialog_service.h"
#include "modal_closer.h"
#include "shots.h"
#include "ui/help_window.h"
#include "whats_this.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::letters;
using Choice = RecordScope::Choice;

namespace {

// Calls `act` once, from the event loop, as soon as a window of the class shows.
class WhenShown : public QObject {
public:
    WhenShown(const char* className, std::function<void(QWidget*)> act) : class_(className), act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && act_ && watched->inherits(class_)) {
            auto* w = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, w, [w, act = std::move(act_)] { act(w); });
            act_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char* class_;
    std::function<void(QWidget*)> act_;
};

struct Home {
    Home() {
        printers.install();
        print::PrinterDevice::shared().SelectPrinter(print::PrinterDevice::kPdfPrinter);
        for (const auto& [last, first] : {std::pair{"Baker", "Bea"}, {"Adams", "Al"}, {"Clark", "Cy"}})
            letters.add({{"LNAME", last}, {"FNAME", first}, {"STREET", "4 Elm St"}, {"CITY", "Salem"}});
    }
    FakePrinters printers;
    RealPrintersAfterTest restore;
    LettersHome letters;
    Dataset& table() { return letters.addresses; }
    AddressList& list() { return letters.list; }
};

// The main window's Letters command on the home's list: through the launching protocol.
void launchLetters(Home& h) {
    BorrowedTable borrowed(h.list(), LaunchCommand::Letters, print::devicePrinterSystem());
    if (borrowed)
        PrintLetters(borrowed, nullptr);
}

// The letters window over the home's table, shown, with the print dialog answered and
// the PDF printer told to write `pdf`.
std::unique_ptr<TqVLetters> readyToPrint(Home& h, ScriptedDialogService& dialogs, const QString& pdf,
                                         Choice scope) {
    auto w = std::make_unique<TqVLetters>(h.list());
    if (!w->prepare())
        return nullptr;
    w->show();
    w->scopeButton(scope)->setChecked(true);
    dialogs.prints.push_back([](PrintDialogRequest&) { return true; });
    dialogs.files.push_back(pdf);
    return w;
}

}  // namespace

class LettersWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowOpensOnlyWhenItCan();
    void writingChangingCloningAndDeletingLetters();
    void printingCopiesOfTheCurrentRecord();
    void whatIsSaidBeforeTheRun();
    void cancellingLeavesNoPdf();
    void anErrorWhilePrintingFailsTheRunAndLeavesNoPdf();
    void previewZoomPagesAndRecords();
    void previewThatCannotBeDrawnSaysSo();
    void everyWindowExplainsItselfAndHasItsHelpTopic();
    void aPrinterChosenInTheWindowAppliesWhileItIsOpen();
};

void LettersWindowsTest::theWindowOpensOnlyWhenItCan() {
    Home h;
    ScriptedDialogService dialogs;
    h.letters.addLetter("Welcome", letterRtf("Hello [First]\\par"));

    // Without a filter, "Records matching filter" is not offered; with one it is.
    QStringList seen;  // what the window showed, checked below
    dialogs.windows.push_back([&](QDialog& d) {
        auto& w = static_cast<TqVLetters&>(d);
        seen << w.windowTitle() << QString::number(w.scopeButton(Choice::CurrentRecord)->isChecked())
             << QString::number(w.scopeButton(Choice::MatchingFilter)->isEnabled())
             << QString("%1-%2-%3").arg(w.copies()->minimum()).arg(w.copies()->maximum()).arg(w.copies()->value())
             << w.printerCaption()->text() << QString::number(w.letterList()->topLevelItemCount())
             << w.letterList()->headerItem()->text(0);
        return false;
    });
    launchLetters(h);
    QCOMPARE(seen, (QStringList{"Print Letters", "1", "0", "1-999-1", "Printer: PDF file", "1", "Letter Description"}));
    bool offered = false;
    dialogs.windows.push_back([&](QDialog& d) {
        offered = static_cast<TqVLetters&>(d).scopeButton(Choice::MatchingFilter)->isEnabled();
        return false;
    });
    h.letters.filterLastNames("B");
    launchLetters(h);
    h.list().clearFilter();
    QVERIFY(offered);
    QCOMPARE(dialogs.shown.size(), size_t(2));

    // No letter table: the message, and no window.
    h.letters.home.write("sysdata/LETTER.DBF", "damaged");
    launchLetters(h);
    QCOMPARE(dialogs.lastText(), QString("Unable to Open or Create LETTER.DBF"));
    QCOMPARE(dialogs.shown.size(), size_t(3));

    // No record shown: nothing at all.
    QFile::remove(h.letters.home.file("sysdata/LETTER.DBF"));
    h.table().setQuery("LNAME=\"nobody\"");
    launchLetters(h);
    QCOMPARE(dialogs.shown.size(), size_t(3));
}

void LettersWindowsTest::writingChangingCloningAndDeletingLetters() {
    Home h;
    ScriptedDialogService dialogs;
    TqVLetters w(h.list());
    QVERIFY(w.prepare());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        QVERIFY2(!w.button(name)->isEnabled(), name);
    QVERIFY(!w.letterList()->isEnabled());
    saveShot(&w, "empty");

    // New: the editor starts untitled and empty; a field goes in where the text cursor is.
    dialogs.windows.push_back([](QDialog& d) {
        auto& editor = static_cast<TLetterDesign&>(d);
        if (editor.windowTitle() != "Letter Designer" || editor.description() != "{untitled}")
            return false;
        if (editor.fieldList()->count() != 22 || editor.fieldList()->currentText() != "Full Name")
            return false;
        editor.findChild<QLineEdit*>("Description")->setText("Renewal");
        QTest::keyClicks(editor.editor(), "Dear ");
        editor.fieldList()->setCurrentText("First");
        editor.findChild<QPushButton*>("InsertButton")->click();
        QTest::keyClicks(editor.editor(), ", today is ");
        editor.insertField("Long Date");
        saveShot(&editor);
        return true;
    });
    w.NewButtonClick();
    QCOMPARE(w.letterList()->topLevelItemCount(), 1);
    QCOMPARE(w.letterList()->currentItem()->text(0), QString("Renewal"));
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        QVERIFY2(w.button(name)->isEnabled(), name);

    // Modify shows the stored text; Cancel keeps it.
    QString seen;
    dialogs.windows.push_back([&](QDialog& d) {
        seen = static_cast<TLetterDesign&>(d).document().plainText();
        static_cast<TLetterDesign&>(d).editor()->setPlainText("thrown away");
        return false;
    });
    w.ModifyButtonClick();
    QCOMPARE(seen, QString("Dear [First], today is [Long Date]\n"));
    rtf::RichDocument stored;
    w.model().table().LoadRichText(stored);
    QCOMPARE(stored.plainText(), seen);

    dialogs.answers = {true};
    w.CloneButtonClick();
    QCOMPARE(w.letterList()->topLevelItemCount(), 2);
    saveShot(&w);

    dialogs.answers = {true, true};
    w.DeleteButtonClick();
    w.DeleteButtonClick();
    QCOMPARE(w.letterList()->topLevelItemCount(), 0);
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        QVERIFY2(!w.button(name)->isEnabled(), name);
    QVERIFY(!w.letterList()->isEnabled());
}

void LettersWindowsTest::printingCopiesOfTheCurrentRecord() {
    Home h;
    ScriptedDialogService dialogs;
    h.letters.addLetter("Two pages", twoPageLetter());
    h.table().first();
    h.table().next();  // Baker
    const uint32_t baker = h.table().recNo();
    QTemporaryDir dir;
    const auto w = readyToPrint(h, dialogs, dir.filePath("letters.pdf"), Choice::CurrentRecord);
    QVERIFY(w);
    w->copies()->setValue(3);
    int pages = 0;
    QString status;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& s = static_cast<TLetterPrint&>(d);
        pages = s.pageCount();
        status = s.statusText();
        saveShot(&d, "completed");
        return true;
    });
    w->PrintButtonClick();
    QCOMPARE(pages, 6);
    QCOMPARE(status, QString("\nLetter Print Completed!"));
    QVERIFY(std::any_of(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& e) {
        return e.kind == "window" && e.title == "Print Status Screen" && e.text == "qorvel::letters::TLetterPrint";
    }));
    QVERIFY(QFile::exists(dir.filePath("letters.pdf")));
    QCOMPARE(h.table().recNo(), baker);

    // The print dialog cancelled: nothing is printed.
    dialogs.prints.push_back([](PrintDialogRequest&) { return false; });
    const size_t shown = dialogs.shown.size();
    w->PrintButtonClick();
    QCOMPARE(dialogs.shown.size(), shown + 1);
    QCOMPARE(dialogs.shown.back().kind, QString("print"));
}

void LettersWindowsTest::whatIsSaidBeforeTheRun() {
    Home h;
    ScriptedDialogService dialogs;
    h.letters.addLetter("Short", letterRtf("Dear [Last],\\par"));
    h.letters.filterLastNames(">=B");
    // Baker edited out of the filter stays the main window's record.
    QVERIFY(h.table().seek("BAKER"));
    const uint32_t baker = h.table().recNo();
    QVERIFY(h.table().edit() && h.table().setText("LNAME", "Aaron") && h.table().post());
    QCOMPARE(h.table().recNo(), baker);
    const QString condition = h.table().query();
    QTemporaryDir dir;

    // Started from a record the scope does not hold: said, then the run starts at the first.
    auto w = readyToPrint(h, dialogs, dir.filePath("moved.pdf"), Choice::MatchingFilter);
    QVERIFY(w);
    w->startFromCurrent()->setChecked(true);
    QStringList said;
    int pages = 0;
    dialogs.windows.push_back([&](QDialog& d) {
        said = dialogs.texts();
        pages = static_cast<TLetterPrint&>(d).pageCount();
        return true;
    });
    w->PrintButtonClick();
    QCOMPARE(said, QStringList{LetterPrintJob::kOutOfRange});
    QCOMPARE(pages, 1);  // Clark alone
    QCOMPARE(h.table().query(), condition);

    // Margins that leave no room for the text: said, and nothing printed.
    w.reset();  // the window holds the letter table
    h.letters.addLetter("Narrow", letterRtf("Dear [Last],\\par").replace("\\margl1440", "\\margl11000"));
    w = readyToPrint(h, dialogs, dir.filePath("narrow.pdf"), Choice::AllRecords);
    QVERIFY(w);
    w->letterList()->setCurrentItem(w->letterList()->findItems("Narrow", Qt::MatchExactly).value(0));
    const size_t shown = dialogs.shown.size();
    w->PrintButtonClick();
    QCOMPARE(dialogs.shown.size(), shown + 2);  // the print dialog and the message
    QVERIFY2(dialogs.lastText().startsWith("The margins of this letter"), qPrintable(dialogs.lastText()));
    QVERIFY(!QFile::exists(dir.filePath("narrow.pdf")));
}

void LettersWindowsTest::cancellingLeavesNoPdf() {
    Home h;
    ScriptedDialogService dialogs;
    h.letters.addLetter("Two pages", twoPageLetter());
    QTemporaryDir dir;
    const auto w = readyToPrint(h, dialogs, dir.filePath("cancelled.pdf"), Choice::AllRecords);
    QVERIFY(w);
    dialogs.answers = {false, true};  // "Cancel print job?" No, then Yes
    int clicks = 0;
    std::function<void(QWidget*)> press = [&](QWidget* s) {
        // Pressed while the run goes on, once after each of the first two records.
        auto* status = static_cast<TLetterPrint*>(s);
        if (status->button()->text() != "Cancel")
            return;
        if (status->statusText().isEmpty()) {  // the run has not begun yet
            QTimer::singleShot(0, s, [s, &press] { press(s); });
            return;
        }
        if (++clicks == 1)
            saveShot(status, "running");
        status->button()->click();
        if (clicks < 2)
            QTimer::singleShot(0, s, [s, &press] { press(s); });
    };
    WhenShown whenShown("qorvel::letters::TLetterPrint", press);
    QString status;
    int pages = 0;
    dialogs.windows.push_back([&](QDialog& d) {
        status = static_cast<TLetterPrint&>(d).statusText();
        pages = static_cast<TLetterPrint&>(d).pageCount();
        saveShot(&d, "cancelled");
        return true;
    });
    w->PrintButtonClick();
    QCOMPARE(clicks, 2);
    QCOMPARE(status, QString("\nLetter Print Canceled!"));
    QVERIFY(pages >= 2 && pages < 6);
    QVERIFY(pages % 2 == 0);  // no letter cut off in the middle
    QVERIFY(dialogs.texts().contains("Cancel print job?"));
    QVERIFY(!QFile::exists(dir.filePath("cancelled.pdf")));
}

void LettersWindowsTest::anErrorWhilePrintingFailsTheRunAndLeavesNoPdf() {
    Home h;
    ScriptedDialogService dialogs;
    for (int i = 0; i < 300; ++i)
        h.letters.add({{"LNAME", QString("Name%1").arg(i, 3, 10, QChar('0'))}});
    h.letters.reopen();
    h.letters.addLetter("Short", letterRtf("Dear [Last],\\par"));
    QTemporaryDir dir;
    const auto w = readyToPrint(h, dialogs, dir.filePath("failed.pdf"), Choice::AllRecords);
    QVERIFY(w);
    WhenShown whenShown("qorvel::letters::TLetterPrint", [&](QWidget*) { h.letters.damageIndex(); });
    QString status;
    dialogs.windows.push_back([&](QDialog& d) {
        status = static_cast<TLetterPrint&>(d).statusText();
        saveShot(&d, "failed");
        return true;
    });
    w->PrintButtonClick();
    QVERIFY2(status.startsWith("\nLetter Print Failed!\n"), qPrintable(status));
    QVERIFY2(status.contains("add0001.CDX"), qPrintable(status));
    QVERIFY(!status.contains("Completed"));
    QVERIFY(!QFile::exists(dir.filePath("failed.pdf")));
}

void LettersWindowsTest::previewZoomPagesAndRecords() {
    Home h;
    ScriptedDialogService dialogs;
    h.letters.addLetter("Two pages", twoPageLetter());
    h.table().first();  // Adams

    // Preview in the letters window merges the chosen letter with the current record.
    TqVLetters w(h.list());
    QVERIFY(w.prepare());
    w.show();
    QString shownText;
    dialogs.windows.push_back([&](QDialog& d) {
        shownText = static_cast<TRTFPreviewForm&>(d).RTFFinal().plainText();
        return true;
    });
    w.PreviewButtonClick();
    QCOMPARE(dialogs.shown.back().text, QString("qorvel::letters::TRTFPreviewForm"));
    QVERIFY2(shownText.startsWith("Dear Al Adams,"), qPrintable(shownText));

    TRTFPreviewForm p(h.table());
    w.model().table().LoadRichText(p.RTFTemplate());
    p.resize(800, 700);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.windowTitle(), QString("Preview Letters"));
    const int fitted = p.model().zoom();  // the page's width fills the window
    QVERIFY2(p.pagePanel()->width() <= p.scrollArea()->viewport()->width(), qPrintable(QString::number(fitted)));
    QVERIFY(p.pagePanel()->width() > p.scrollArea()->viewport()->width() - 40);

    // Zoom steps from 100 in and out, each one pictured; the page is the letter's sheet.
    const std::pair<const char*, QList<int>> steps[] = {{"zoomIn", {125, 156, 156}}, {"zoomOut", {75, 56, 42, 42}}};
    for (const auto& [tool, expected] : steps) {
        p.model().setZoom(100);
        p.PageWidth();
        p.model().setZoom(100);
        p.ZoomOut();
        p.ZoomIn();
        QCOMPARE(p.model().zoom(), 93);  // 75 × 1.25: zooming is not undone exactly
        p.model().setZoom(100);
        p.ZoomIn();
        p.ZoomOut();
        saveShot(&p, "zoom100");
        p.model().setZoom(100);
        for (int z : expected) {
            p.tool(tool)->click();
            QCOMPARE(p.model().zoom(), z);
            const QSize panel(int(816 * z / 100.0), int(1056 * z / 100.0));
            QCOMPARE(p.pagePanel()->size(), panel);
            QCOMPARE(p.pagePanel()->pixmap().size(), panel);
            saveShot(&p, QString("zoom%1").arg(z));
        }
    }
    p.tool("wholePage")->click();
    QVERIFY(p.pagePanel()->height() <= p.scrollArea()->viewport()->height());
    saveShot(&p, "whole-page");
    p.tool("pageWidth")->click();
    QCOMPARE(p.model().zoom(), fitted);

    // Pages: the second is the last; before the first there is none.
    QVERIFY(!p.tool("previousPage")->isEnabled());
    p.PreviousPage();
    QCOMPARE(p.windowTitle(), QString("Preview Letters"));
    p.tool("nextPage")->click();
    QCOMPARE(p.windowTitle(), QString("Preview Letters Page 2"));
    QVERIFY(!p.tool("nextPage")->isEnabled());
    p.NextPage();
    QCOMPARE(p.model().page(), 2);
    saveShot(&p, "page2");
    p.tool("previousPage")->click();
    QCOMPARE(p.windowTitle(), QString("Preview Letters Page 1"));
    p.tool("nextPage")->click();

    // Records move the table's record and show its letter from page 1.
    p.tool("nextRecord")->click();
    QCOMPARE(p.windowTitle(), QString("Preview Letters Page 1"));
    QCOMPARE(p.model().page(), 1);
    QVERIFY(p.RTFFinal().plainText().startsWith("Dear Bea Baker,"));
    p.tool("lastRecord")->click();
    QCOMPARE(h.table().text("LNAME"), QString("Clark"));
    p.tool("nextRecord")->click();  // already the last
    QVERIFY(p.RTFFinal().plainText().startsWith("Dear Cy Clark,"));
    p.tool("firstRecord")->click();
    QVERIFY(p.RTFFinal().plainText().startsWith("Dear Al Adams,"));
    p.tool("nextRecord")->click();
    p.tool("priorRecord")->click();
    p.tool("nextRecord")->click();

    // The Up and Down keys scroll the page by one step.
    p.model().setZoom(100);
    p.ZoomIn();
    QScrollBar* bar = p.scrollArea()->verticalScrollBar();
    bar->setValue(0);
    QTest::keyClick(p.scrollArea(), Qt::Key_Down);
    QCOMPARE(bar->value(), bar->singleStep());
    QTest::keyClick(p.scrollArea(), Qt::Key_Up);
    QTest::keyClick(p.scrollArea(), Qt::Key_Up);
    QCOMPARE(bar->value(), 0);

    // A click on the page zooms in, the right button zooms out.
    p.model().setZoom(100);
    QTest::mouseClick(p.pagePanel(), Qt::LeftButton);
    QCOMPARE(p.model().zoom(), 125);
    QTest::mouseClick(p.pagePanel(), Qt::RightButton);
    QCOMPARE(p.model().zoom(), 93);
    QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join("; ")));
    p.accept();
    QCOMPARE(h.table().text("LNAME"), QString("Baker"));  // where the preview left it
}

void LettersWindowsTest::previewThatCannotBeDrawnSaysSo() {
    Home h;
    ScriptedDialogService dialogs;
    TRTFPreviewForm p(h.table());
    p.RTFTemplate().loadRtf(letterRtf("[First]\\par"));
    rtf::PageSettings none = p.RTFTemplate().pageSettings();
    none.width = 0;
    p.RTFTemplate().setPageSettings(none);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(dialogs.lastText(), TRTFPreviewForm::kDrawError);
    QVERIFY(p.isVisible());
}

void LettersWindowsTest::everyWindowExplainsItselfAndHasItsHelpTopic() {
    Home h;
    ScriptedDialogService dialogs;
    TqVLetters letters(h.list());
    TLetterDesign editor;
    TRTFPreviewForm preview(h.table());
    const std::pair<QWidget*, std::function<void()>> windows[] = {
        {&letters, [&] { letters.button("Help")->click(); }},
        {&editor, [&] { editor.findChild<QPushButton*>("Help")->click(); }},
        {&preview, [&] { preview.tool("help")->click(); }},
    };
    QList<int> topics;
    for (const auto& [window, help] : windows) {
        QVERIFY2(withoutWhatsThis(window).isEmpty(), qPrintable(withoutWhatsThis(window).join(", ")));
        ModalCloser closer([&](QDialog* d) {
            if (auto* shown = qobject_cast<THelpWindow*>(d))
                topics << shown->topic();
            d->reject();
        });
        help();
    }
    QCOMPARE(topics, (QList<int>{1083, 1085, 1086}));
    for (int topic : topics)
        QVERIFY(helpTopicExists(topic));
}

void LettersWindowsTest::aPrinterChosenInTheWindowAppliesWhileItIsOpen() {
    Home h;
    FakePrinters office = FakePrinters::office();
    office.install();
    print::PrinterDevice& device = print::PrinterDevice::shared();
    QVERIFY(device.SelectPrinter("Labels"));  // chosen in the program before
    ScriptedDialogService dialogs;
    h.letters.addLetter("Welcome", letterRtf("Hello\\par"));
    QStringList captions;
    dialogs.windows.push_back([&](QDialog& d) {
        auto& w = static_cast<TqVLetters&>(d);
        captions << w.printerCaption()->text();
        dialogs.setups.push_back([](PrinterSetupRequest& r) {
            r.printerIndex = int(r.printers.indexOf(QRegularExpression("^Office.*")));
            return true;
        });
        w.findChild<QPushButton*>("PrinterSetup")->click();
        captions << w.printerCaption()->text();
        return true;
    });
    launchLetters(h);
    QCOMPARE(captions, (QStringList{"Printer: Labels", "Printer: Office"}));
    QCOMPARE(device.DeviceName(), QString("Labels"));
}

QTEST_MAIN(LettersWindowsTest)
#include "letters_windows_test.moc"
