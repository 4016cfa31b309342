// The label windows driven as a user would: "Print Labels" with and without
// definitions, New from the template catalogue, the geometry editor's checks, Clone
// and Delete, the record scope choices, the position dialog, a preview and a
// cancelled print, and the presort window; with a screenshot of each.
#include "data/address_list.h"
#include "data/dataset.h"
#include "data/settings_file.h"
#include "data/supplied/supplied_tables.h"
#include "labels/choose_label_layout.h"
#include "labels/label_edit.h"
#include "labels/label_positions_dialog.h"
#include "labels/label_printer.h"
#include "labels/label_setup_screen.h"
#include "labels/presort_file.h"
#include "labels/select_label.h"
#include "labels/sort_bulk_mail.h"
#include "layout/imb_dialog.h"
#include "layout/label_panel.h"
#include "layout/mailer_profile_dialog.h"
#include "print/preview_form.h"
#include "print/printer_device.h"

#include "context_help.h"
#include "fake_printers.h"
#include "label_fixture.h"
#include "label_window_fixture.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::labels;

namespace {

}  // namespace

class LabelWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyListOffersOnlyNew();
    void newTakesASheetFromTheCatalogue();
    void thePickerNarrowsTheCatalogue();
    void theGeometryEditorChecksItsValues();
    void cloneAndDeleteAskFirst();
    void scopeChoicesGoWithPresort();
    void thePositionDialogNeedsAPosition();
    void previewShowsTheSheetsAtPageWidth();
    void aCancelledPrintLeavesNoFile();
    void presortRunsInItsWindowAndCanBeCancelled();
    void everyControlSaysWhatItIsAndHelpOpensItsTopic();
    void theMailerProfileOpensFromPrintLabels();
};

void LabelWindowsTest::anEmptyListOffersOnlyNew() {
    Fixture f;
    TLabelSetupScreen screen(f.borrowed());
    QVERIFY(screen.opened());
    screen.show();
    QCoreApplication::processEvents();
    for (const char* name : {"Modify", "Print", "Preview", "Delete", "Clone"})
        QVERIFY2(!screen.button(name)->isEnabled(), name);
    QVERIFY(screen.button("New")->isEnabled());
    QVERIFY(!screen.whatToPrintPanel()->isVisible());
    QVERIFY(!screen.printerPanel()->isVisible());
    QCOMPARE(screen.definition().description, QStringLiteral("Default Label Setup"));
    saveShot(&screen, "empty");
}

void LabelWindowsTest::newTakesASheetFromTheCatalogue() {
    Fixture f;
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    f.scriptNewFromCatalogue(QStringLiteral("Avery 5163  Shipping"), QStringLiteral("Parcels"));
    screen.button("New")->click();
    QCOMPARE(screen.definition().description, QStringLiteral("Parcels"));
    QCOMPARE(screen.detail("Sheet Name"), QStringLiteral("Avery 5163  Shipping"));
    QCOMPARE(screen.detail("Label Width"), QStringLiteral("4.000"));
    QCOMPARE(screen.detail("# Across"), QStringLiteral("2"));
    QCOMPARE(screen.definition().layoutFile, QStringLiteral("BIN00001.L"));
    QVERIFY(QFile::exists(f.home.file("sysdata/BIN00001.L")));
    QVERIFY(screen.whatToPrintPanel()->isVisible());
    QVERIFY(screen.button("Print")->isEnabled());
    saveShot(&screen, "definitions");

    // Modify by hand: the sheet becomes the user's own, the layout file stays.
    f.scriptDesign([&f](TLabelDesignScreen& design) {
        f.dialogs.windows.push_front([](QDialog& w) {
            auto& edit = static_cast<TLabelEdit&>(w);
            edit.acrossBox()->setValue(1);
            return true;
        });
        f.dialogs.windows.push_front([](QDialog& w) {
            static_cast<TChooseLabelLayout&>(w).manualButton()->setChecked(true);
            return true;
        });
        design.button("ChangeLayoutButton")->click();
        Fixture::typeDescription(design, QStringLiteral("Parcels, one across"));
    });
    screen.button("Modify")->click();
    QCOMPARE(screen.definition().across, 1);
    QCOMPARE(screen.definition().manufacturer, QStringLiteral("USER"));
    QCOMPARE(screen.detail("Sheet Name"), QStringLiteral("[User Defined]"));
    QCOMPARE(screen.definition().layoutFile, QStringLiteral("BIN00001.L"));
    QCOMPARE(screen.definitionList()->model()->rowCount(), 1);
}

void LabelWindowsTest::thePickerNarrowsTheCatalogue() {
    Fixture f;
    LabelDefinition d = LabelDefinition::newDefinition();
    d.templateDescription = QStringLiteral("Avery 5163  Shipping");
    TSelectLabel picker(d);
    QVERIFY(picker.opened());
    picker.show();
    QCOMPARE(picker.selectedDescription(), QStringLiteral("Avery 5163  Shipping"));
    QVERIFY(picker.okButton()->isEnabled());
    saveShot(&picker);
    const int letterRows = picker.templateList()->model()->rowCount();
    picker.europeanOnly()->setChecked(true);
    QVERIFY(picker.templateList()->model()->rowCount() < letterRows);
    picker.makerList()->setCurrentIndex(2);  // Avery Dot Matrix: none in the catalogue
    QCOMPARE(picker.templateList()->model()->rowCount(), 0);
    QVERIFY(!picker.okButton()->isEnabled());
    picker.makerList()->setCurrentIndex(4);  // Herma
    QVERIFY(picker.templateList()->model()->rowCount() > 0);
    QVERIFY(picker.okButton()->isEnabled());
    QVERIFY(picker.chosen().manufacturer == QStringLiteral("HERMA"));

    // Without the catalogue the picker does not open.
    QFile::remove(f.home.file("sysdata/LBLTPL.DBF"));
    TSelectLabel none(d);
    QVERIFY(!none.opened());
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Unable to Open LBLTPL.DBF"));
}

void LabelWindowsTest::theGeometryEditorChecksItsValues() {
    ScriptedDialogService dialogs;
    TLabelEdit edit{LabelGeometry{}};
    edit.show();
    saveShot(&edit);
    // Leaving the width raises the pitch to it.
    edit.lengthEdit("LabelWidth")->setText("3.000");
    emit edit.lengthEdit("LabelWidth")->editingFinished();
    QCOMPARE(edit.lengthEdit("HorizontalPitch")->text(), QStringLiteral("3.000"));
    // A paper fills in its size; millimetres show whole numbers.
    edit.paperList()->setCurrentIndex(2);
    emit edit.paperList()->activated(2);
    QCOMPARE(edit.lengthEdit("PaperWidth")->text(), QStringLiteral("8.270"));
    edit.setMillimetres(true);
    QCOMPARE(edit.lengthEdit("PaperWidth")->text(), QStringLiteral("210"));
    QCOMPARE(edit.lengthEdit("LabelHeight")->text(), QStringLiteral("25"));
    // 7 mm is 0.276 in: refused, and the window stays.
    edit.lengthEdit("LabelHeight")->setText("7");
    edit.accept();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Label Height must be at least .3 inches (or 7mm)"));
    QCOMPARE(edit.result(), int(QDialog::Rejected));
    QVERIFY(edit.isVisible());
    edit.lengthEdit("LabelHeight")->setText("25");
    edit.accept();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    const LabelGeometry g = edit.geometry();
    QCOMPARE(g.labelHeight, 0.984);
    QCOMPARE(g.paperCode, QStringLiteral("A4"));
    QCOMPARE(g.sheetWidth, 8.268);
}

void LabelWindowsTest::cloneAndDeleteAskFirst() {
    Fixture f;
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    f.scriptNewFromCatalogue(QStringLiteral("Avery 5160  Address"), QStringLiteral("Shipping"));
    screen.button("New")->click();

    f.dialogs.answers = {false};
    screen.button("Clone")->click();
    QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("CLONE"));
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Clone \"Shipping\"?"));
    QCOMPARE(screen.definitionList()->model()->rowCount(), 1);
    f.dialogs.answers = {true};
    screen.button("Clone")->click();
    QCOMPARE(screen.definitionList()->model()->rowCount(), 2);
    QCOMPARE(screen.definition().description, QStringLiteral("Clone of :Shipping"));
    QCOMPARE(screen.definition().layoutFile, QStringLiteral("BIN00002.L"));

    f.dialogs.answers = {true};
    screen.button("Delete")->click();
    QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("DELETE"));
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Delete \"Clone of :Shipping\"?"));
    QCOMPARE(screen.definitionList()->model()->rowCount(), 1);
    QVERIFY(!QFile::exists(f.home.file("sysdata/BIN00002.L")));
    f.dialogs.answers = {true};
    screen.button("Delete")->click();
    QVERIFY(!screen.button("Print")->isEnabled());
    QVERIFY(!screen.whatToPrintPanel()->isVisible());
}

void LabelWindowsTest::scopeChoicesGoWithPresort() {
    Fixture f;
    {
        TLabelSetupScreen noFilter(f.borrowed(false));
        QVERIFY(!noFilter.scopeButton(RecordScope::Choice::MatchingFilter)->isEnabled());
        QVERIFY(noFilter.scopeButton(RecordScope::Choice::AllRecords)->isChecked());
    }
    TLabelSetupScreen screen(f.borrowed(true));
    screen.show();
    QVERIFY(screen.scopeButton(RecordScope::Choice::MatchingFilter)->isChecked());
    screen.presortBox()->setChecked(true);
    screen.scopeButton(RecordScope::Choice::CurrentRecord)->click();
    QVERIFY(!screen.presortBox()->isChecked());
    QVERIFY(!screen.presortBox()->isEnabled());
    QCOMPARE(screen.scope().choice, RecordScope::Choice::CurrentRecord);
    screen.scopeButton(RecordScope::Choice::AllRecords)->click();
    QVERIFY(screen.presortBox()->isEnabled());
    screen.startFromCurrentBox()->click();
    QVERIFY(screen.scope().startFromCurrent);
}

void LabelWindowsTest::thePositionDialogNeedsAPosition() {
    ScriptedDialogService dialogs;
    LabelDefinition d = LabelDefinition::newDefinition();
    PositionMask mask;
    TSelectSpecificLabels dialog(SheetLayout::of(d), d.sheetWidth, d.sheetHeight, mask, 3, false);
    dialog.show();
    // Positions 0 and 1 switched off by clicking them.
    for (int p : {0, 1})
        QTest::mouseClick(dialog.picture(), Qt::LeftButton, {}, dialog.picture()->positionRect(0, p).center());
    QVERIFY(!dialog.mask().selected(0) && !dialog.mask().selected(1) && dialog.mask().selected(2));
    saveShot(&dialog, "positions");
    dialog.findChild<QPushButton*>("None")->click();
    dialog.accept();
    QCOMPARE(dialogs.lastText(), QStringLiteral("You must select at least one card to print"));
    QVERIFY(dialog.isVisible());
    dialog.findChild<QPushButton*>("All")->click();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.copies(), 3);

    TSelectSpecificLabels presorted(SheetLayout::of(d), d.sheetWidth, d.sheetHeight, mask, 3, true);
    presorted.show();
    QVERIFY(!presorted.copiesBox()->isVisible());
}

void LabelWindowsTest::previewShowsTheSheetsAtPageWidth() {
    Fixture f(40);
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    f.scriptNewFromCatalogue(QStringLiteral("Avery 5160  Address"), QStringLiteral("Address"));
    screen.button("New")->click();
    // Positions 1 and 2 off: 40 records take two sheets.
    f.dialogs.windows.push_back([](QDialog& w) {
        auto& d = static_cast<TSelectSpecificLabels&>(w);
        for (int p : {0, 1})
            QTest::mouseClick(d.picture(), Qt::LeftButton, {}, d.picture()->positionRect(0, p).center());
        return true;
    });
    QString finalStatus;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& status = static_cast<TLabelPrinter&>(w);
        waitUntil([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; });
        finalStatus = status.statusText();
        saveShot(&status, "preview");
        return true;
    });
    int pages = 0;
    QString caption;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& preview = static_cast<print::TPreviewForm&>(w);
        QCoreApplication::processEvents();
        pages = preview.model().pageCount();
        caption = preview.windowTitle();
        saveShot(&preview, "labels");
        return true;
    });
    screen.button("Preview")->click();
    QCOMPARE(f.dialogs.shown.at(f.dialogs.shown.size() - 2).title, QStringLiteral("Preview Status"));
    QCOMPARE(finalStatus, QStringLiteral("\nPreview Completed!"));
    QCOMPARE(pages, 2);
    QVERIFY2(caption.startsWith("Preview Page 1 of 2"), qPrintable(caption));
    QVERIFY(!screen.mask().selected(0) && screen.mask().selected(2));
}

void LabelWindowsTest::aCancelledPrintLeavesNoFile() {
    Fixture f(400);
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    f.scriptNewFromCatalogue(QStringLiteral("Avery 5160  Address"), QStringLiteral("Address"));
    screen.button("New")->click();
    const QString pdf = f.home.file("labels.pdf");
    f.dialogs.windows.push_back([](QDialog&) { return true; });  // the positions as they are
    f.dialogs.files.push_back(pdf);
    f.dialogs.answers = {true};  // "Cancel Label Printing?"
    // Cancel pressed once the labels are being drawn.
    QTimer canceller;
    canceller.setInterval(0);
    connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* status = qobject_cast<TLabelPrinter*>(w); status && status->report().running()) {
                canceller.stop();
                saveShot(status, "printing");
                status->button()->click();
            }
    });
    canceller.start();
    QString finalStatus;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& status = static_cast<TLabelPrinter&>(w);
        waitUntil([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; });
        finalStatus = status.statusText();
        saveShot(&status, "canceled");
        return true;
    });
    screen.button("Print")->click();
    QVERIFY(f.dialogs.texts().contains("Cancel Label Printing?"));
    QCOMPARE(finalStatus, QStringLiteral("\nLabel Print Canceled!"));
    QVERIFY(!QFile::exists(pdf));

    // Printed to the end, the file is there.
    f.dialogs.windows.push_back([](QDialog&) { return true; });
    f.dialogs.files.push_back(pdf);
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& status = static_cast<TLabelPrinter&>(w);
        waitUntil([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; });
        finalStatus = status.statusText();
        saveShot(&status);
        return true;
    });
    screen.button("Print")->click();
    QCOMPARE(finalStatus, QStringLiteral("\nLabel Print Completed!"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(f.list.dataset().orderName(), QStringLiteral("LNAME"));
}

void LabelWindowsTest::presortRunsInItsWindowAndCanBeCancelled() {
    Fixture f(300);
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    f.scriptNewFromCatalogue(QStringLiteral("Avery 5160  Address"), QStringLiteral("Address"));
    screen.button("New")->click();
    screen.presortBox()->setChecked(true);

    f.dialogs.windows.push_back([](QDialog&) { return true; });  // the positions as they are
    QString sorterStatus;
    f.dialogs.windows.push_back([&](QDialog& w) {
        sorterStatus = static_cast<TSortBulkMail&>(w).statusText();
        return w.result() == QDialog::Accepted;
    });
    screen.button("Preview")->click();
    QCOMPARE(f.dialogs.shown.at(f.dialogs.shown.size() - 4).title, QStringLiteral("Bulk Mail Presorting"));
    QCOMPARE(sorterStatus, QStringLiteral("Sorting Zip Codes..."));
    QVERIFY(screen.presortState().done);
    QVERIFY(f.dialogs.texts().contains(QStringLiteral("Labels will print/preview in the following order:\n"
                                                      "  1. 5-Digit presort\n  2. 3-Digit presort\n  3. ADC presort")));
    QCOMPARE(f.home.read("PRESORT.PSL"), QByteArray("** 5-digit 12345\r\n12345\r\n"));
    // Another scope: the presort is done again next time.
    screen.scopeButton(RecordScope::Choice::AllRecords)->click();
    QVERIFY(!screen.presortState().done);

    // Cancel asks; Yes while reading stops it and writes nothing.
    QFile::remove(presortFilePath());
    f.dialogs.answers = {true};
    TSortBulkMail sorter(f.list.dataset(), presortFilePath());
    sorter.show();
    QTimer::singleShot(0, &sorter, [&] { sorter.cancelButton()->click(); });
    waitUntil([&] { return !sorter.isVisible(); });
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Cancel PRESORT?"));
    QVERIFY(!sorter.result());
    QVERIFY(!QFile::exists(presortFilePath()));
    saveShot(&sorter);
}

void LabelWindowsTest::everyControlSaysWhatItIsAndHelpOpensItsTopic() {
    Fixture f;
    LabelDefinition d = LabelDefinition::newDefinition();
    struct Window {
        const char* name;
        std::function<QDialog*()> make;
        int topic;
    };
    const Window windows[] = {
        {"Print Labels", [&] { return new TLabelSetupScreen(f.borrowed(true)); }, TLabelSetupScreen::kHelpTopic},
        {"Label Layout", [] { return new TChooseLabelLayout; }, TChooseLabelLayout::kHelpTopic},
        {"Select Label Template", [&] { return new TSelectLabel(d); }, TSelectLabel::kHelpTopic},
        {"User Defined Label Layout", [] { return new TLabelEdit(LabelGeometry{}); }, TLabelEdit::kHelpTopic},
        {"Labels Print",
         [&] { return new TSelectSpecificLabels(SheetLayout::of(d), 8.5, 11, PositionMask{}, 1, false); },
         TSelectSpecificLabels::kHelpTopic},
        {"Mailer Profile", [] { return new layout::TMailerProfileDialog(settingsFile()); },
         layout::TMailerProfileDialog::kHelpTopic},
        {"Intelligent Mail Barcode", [] { return new layout::TIMBarCodeDialog({}, {QStringLiteral("ZIP")}); },
         layout::TIMBarCodeDialog::kHelpTopic},
    };
    for (const Window& w : windows) {
        std::unique_ptr<QDialog> window(w.make());
        window->show();
        QCOMPARE(withoutWhatsThis(window.get()).join(", ") + w.name, QString(w.name));
        QPushButton* help = helpButtonOf(window.get());
        QVERIFY2(help, w.name);
        QCOMPARE(topicOpenedBy([help] { help->click(); }), w.topic);
    }
    struct Blank final : print::PrintJob {
        QString title() const override { return QStringLiteral("Qorvel"); }
        void print(print::TBaseReport&, print::JobControl&) override {}
    } blank;
    TLabelPrinter status(print::PrintDriverWindow::Mode::Print, blank, print::PrinterDevice::shared());
    QCOMPARE(withoutWhatsThis(&status), QStringList());
    TSortBulkMail sorter(f.list.dataset(), presortFilePath());
    QCOMPARE(withoutWhatsThis(&sorter), QStringList());
}

void LabelWindowsTest::theMailerProfileOpensFromPrintLabels() {
    Fixture f;
    TLabelSetupScreen screen(f.borrowed());
    screen.show();
    QString shown;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& profile = static_cast<layout::TMailerProfileDialog&>(w);
        shown = w.windowTitle();
        profile.field(QStringLiteral("MailerId"))->setText(QStringLiteral("567094"));
        profile.field(QStringLiteral("ServiceType"))->setText(QStringLiteral("040"));
        profile.field(QStringLiteral("BarcodeId"))->setText(QStringLiteral("00"));
        profile.accept();
        return profile.result() == QDialog::Accepted;
    });
    screen.button("MailerProfile")->click();
    QCOMPARE(shown, QStringLiteral("Mailer Profile"));
    QCOMPARE(layout::MailerProfile::load(settingsFile()).mailerId, QStringLiteral("567094"));
}

QTEST_MAIN(LabelWindowsTest)
#include "label_windows_test.moc"
