// The envelope windows driven as a user would: "Print Envelope" with and without
// definitions and its thumbnail, New through "Envelope Size" and the design screen,
// Clone and Delete, the record panel, "Envelope Print" with its feed method and
// warning, a preview and a cancelled print; with a screenshot of each.
#include "data/address_list.h"
#include "data/dataset.h"
#include "data/settings_file.h"
#include "envelopes/choose_envelope_layout.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_design_screen.h"
#include "envelopes/envelope_feed.h"
#include "envelopes/envelope_form.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_pre_print.h"
#include "envelopes/envelopes_window.h"
#include "layout/graphic_control.h"
#include "layout/imb_element.h"
#include "layout/mailer_profile_dialog.h"
#include "print/preview_form.h"
#include "layout/design_tool_bar.h"
#include "layout/zoom_control.h"
#include "print/printer_device.h"

#include "context_help.h"
#include "whats_this.h"
#include "envelope_fixture.h"
#include "fake_printers.h"
#include "label_fixture.h"
#include "print_window_helpers.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::envelopes;

namespace {

struct Fixture {
    TempHome home;
    ScriptedDialogService dialogs;
    RealPrintersAfterTest restorePrinters;
    FakePrinters printers = FakePrinters::office();
    AddressList list;
    explicit Fixture(int records = 8) {
        printers.install();
        openAddressList(list, makeAddressTable(home, QStringLiteral("ADD0001"), people(records)));
    }
    // New: the size dialog picks the entry of the code, the design window saves at once.
    void scriptNew(int code, const std::function<void(TEnvelopeDesignScreen&)>& design = {}) {
        dialogs.windows.push_back([code](QDialog& w) {
            auto& sizes = static_cast<TChooseEnvelopeLayout&>(w);
            for (int i = 0; i < sizes.sizeList()->count(); ++i)
                if (sizes.sizeList()->item(i)->data(Qt::UserRole).toInt() == code)
                    sizes.sizeList()->setCurrentRow(i);
            return true;
        });
        dialogs.windows.push_back([design](QDialog& w) {
            auto& screen = static_cast<TEnvelopeDesignScreen&>(w);
            if (design)
                design(screen);
            return true;
        });
    }
};

}  // namespace

class EnvelopeWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyListOffersOnlyNew();
    void newDesignsAnEnvelopeOfTheChosenSize();
    void changeSizePullsElementsOntoTheEnvelope();
    void cloneAndDeleteAskFirst();
    void theRecordPanelMovesThroughTheList();
    void theConfirmationShowsPrinterAndFeed();
    void previewShowsTheEnvelopesAtWholePage();
    void aCancelledPrintLeavesNoFile();
    void aMissingLayoutIsTold();
    void everyControlSaysWhatItIsAndHelpOpensItsTopic();
    void theIntelligentMailToolDrawsABarcodeThatSavesAndReopens();
    void theMailerProfileOpensFromPrintEnvelope();
};

void EnvelopeWindowsTest::anEmptyListOffersOnlyNew() {
    Fixture f;
    TQVEnvelopes window(f.list);
    QVERIFY(window.opened());
    window.show();
    QCoreApplication::processEvents();
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        QVERIFY2(!window.button(name)->isEnabled(), name);
    for (const char* name : {"New", "PrinterSetup", "MailerProfile", "Ok", "Help"})
        QVERIFY2(window.button(name)->isEnabled(), name);
    QVERIFY(!window.definitionList()->isEnabled());
    QCOMPARE(window.definition().description, QStringLiteral("Envelope #10"));
    QCOMPARE(window.definition().sizeCode, 20);
    QVERIFY(window.scopeButton(RecordScope::Choice::CurrentRecord)->isChecked());
    QVERIFY(!window.scopeButton(RecordScope::Choice::MatchingFilter)->isEnabled());
    saveShot(&window, "empty");

    // Without its table the window does not open.
    f.home.write("sysdata/ENVELOPE.DBF", "not a table");
    TQVEnvelopes broken(f.list);
    QVERIFY(!broken.opened());
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Unable to Open or Create ENVELOPE.DBF"));
}

void EnvelopeWindowsTest::newDesignsAnEnvelopeOfTheChosenSize() {
    Fixture f;
    TQVEnvelopes window(f.list);
    window.show();
    QSize designed;
    QString caption, description;
    QList<bool> saveOffered;
    int toolAfterwards = -1;
    f.scriptNew(37, [&](TEnvelopeDesignScreen& screen) {
        designed = screen.surface().size();
        caption = screen.windowTitle();
        description = screen.descriptionEdit()->text();
        saveOffered << screen.saveVisible();
        // A mailing address drawn with its tool; the selection tool is active again.
        screen.toolBar()->action("DrawAddressButton")->trigger();
        screen.surface().CreateElement(QRect(300, 150, 200, 60));
        toolAfterwards = screen.toolBar()->tool();
        saveOffered << screen.saveVisible();
        // One element past the edge is dropped by Save.
        screen.surface().CreateElementOf(layout::psLabel, QRect(900, 10, 60, 20));
        screen.toolBar()->action("TemplateButton")->trigger();
        screen.toolBar()->action("PrinterMarginsButton")->trigger();
        saveShot(&screen, "template");
        screen.SaveButtonClick();
    });
    window.button("New")->click();
    QCOMPARE(designed, QSize(720, 372));  // Monarch: 7.5 x 3.875 in
    QCOMPARE(saveOffered, QList<bool>({false, true}));
    QCOMPARE(toolAfterwards, int(layout::psPointing));
    QCOMPARE(caption, QStringLiteral("<New envelope>"));
    QCOMPARE(description, QStringLiteral("Envelope #10"));
    QCOMPARE(window.definition().sizeCode, 37);
    QCOMPARE(window.definition().description, QStringLiteral("Envelope #10"));
    QCOMPARE(window.definition().layoutFile, QStringLiteral("BIN00001.E"));
    QCOMPARE(window.envelopeTable().text("NUMBER").trimmed(), QStringLiteral("37"));
    QVERIFY(window.button("Print")->isEnabled());
    TEnvelopePanel saved;
    QVERIFY(saved.LoadLayout(f.home.file("sysdata/BIN00001.E")).ok());
    QCOMPARE(saved.Elements().size(), 1);
    QCOMPARE(window.thumbnail().size(), QSize(216, 112));  // 0.3 of 7.5 x 3.875 in
    QCOMPARE(window.thumbnail().Elements().size(), 1);
    saveShot(&window, "thumbnail");

    // Modify: a new name; zoom stays between 50 % and 150 %; Cancel in the size dialog
    // keeps the size.
    QStringList zooms;
    f.dialogs.windows.push_back([&zooms](QDialog& w) {
        auto& screen = static_cast<TEnvelopeDesignScreen&>(w);
        screen.descriptionEdit()->setText("Business reply");
        // Six steps each way: the sixth does nothing.
        for (int i = 0; i < 6; ++i) {
            screen.ZoomSpinnerUpClick();
            zooms << screen.zoomControl()->caption();
        }
        for (int i = 0; i < 11; ++i)
            screen.ZoomSpinnerDownClick();
        zooms << screen.zoomControl()->caption() << QString::number(screen.surface().width());
        screen.ChangeSizeButtonClick();  // cancelled below
        screen.SaveButtonClick();
        return true;
    });
    f.dialogs.windows.push_back([](QDialog&) { return false; });
    window.button("Modify")->click();
    QCOMPARE(zooms, QStringList({"110%", "120%", "130%", "140%", "150%", "150%", "50%", "360"}));
    QCOMPARE(window.definition().description, QStringLiteral("Business reply"));
    QCOMPARE(window.definition().sizeCode, 37);

    // Cancel in the size dialog of New changes nothing.
    f.dialogs.windows.push_back([](QDialog&) { return false; });
    window.button("New")->click();
    QCOMPARE(window.definitionList()->model()->rowCount(), 1);
}

void EnvelopeWindowsTest::changeSizePullsElementsOntoTheEnvelope() {
    Fixture f;
    TEnvelopeDesignScreen screen(&f.list.dataset());
    screen.setSizeCode(20);
    screen.show();
    QCoreApplication::processEvents();
    QCOMPARE(screen.surface().size(), QSize(912, 396));
    layout::TGGraphicControl* text = screen.surface().CreateElementOf(layout::psRectangle, QRect(850, 350, 40, 30));
    QVERIFY(text);
    emit screen.surface().SurfaceMouseMoved(QPoint(96, 48));
    QCOMPARE(screen.coordinateLeft(), QStringLiteral("Left: 1.00"));
    QCOMPARE(screen.coordinateTop(), QStringLiteral("Top: 0.50"));
    f.dialogs.windows.push_back([](QDialog& w) {
        auto& sizes = static_cast<TChooseEnvelopeLayout&>(w);
        sizes.sizeList()->setCurrentRow(14);  // Monarch
        return true;
    });
    screen.ChangeSizeButtonClick();
    QCOMPARE(screen.sizeCode(), 37);
    QCOMPARE(screen.surface().size(), QSize(720, 372));
    QVERIFY(text->Left() <= 720 - 20 && text->Top() <= 372 - 10);
    QVERIFY(screen.saveVisible());
}

void EnvelopeWindowsTest::cloneAndDeleteAskFirst() {
    Fixture f;
    addReadyDefinition("Business", 20);
    TQVEnvelopes window(f.list);
    window.show();
    f.dialogs.answers = {false};
    window.button("Clone")->click();
    QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("CLONE"));
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Clone \"Business\"?"));
    QCOMPARE(window.definitionList()->model()->rowCount(), 1);
    f.dialogs.answers = {true};
    window.button("Clone")->click();
    QCOMPARE(window.definitionList()->model()->rowCount(), 2);
    QCOMPARE(window.definition().description, QStringLiteral("Clone of Business"));
    QVERIFY(QFile::exists(f.home.file("sysdata/BIN00002.E")));

    f.dialogs.answers = {true};
    window.button("Delete")->click();
    QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("DELETE"));
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Delete \"Clone of Business\"?"));
    QCOMPARE(window.definitionList()->model()->rowCount(), 1);
    QVERIFY(!QFile::exists(f.home.file("sysdata/BIN00002.E")));
    f.dialogs.answers = {true};
    window.button("Delete")->click();
    QVERIFY(!window.button("Print")->isEnabled());
}

void EnvelopeWindowsTest::theRecordPanelMovesThroughTheList() {
    Fixture f;
    addReadyDefinition("Business", 20);
    TQVEnvelopes window(f.list);
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(window.recordValue("Last"), QStringLiteral("Adams"));
    QCOMPARE(window.recordValue("First"), QStringLiteral("Pat"));
    QCOMPARE(window.recordValue("City"), QStringLiteral("Albany"));
    window.findChild<QToolButton*>("LastRecord")->click();
    QCOMPARE(window.recordValue("Last"), QStringLiteral("Hill"));
    window.findChild<QToolButton*>("PriorRecord")->click();
    QCOMPARE(window.recordValue("Last"), QStringLiteral("Green"));
}

void EnvelopeWindowsTest::theConfirmationShowsPrinterAndFeed() {
    Fixture f;
    print::PrinterDevice& device = print::PrinterDevice::shared();
    QVERIFY(device.SelectPrinter("Office"));
    QVERIFY(device.SelectPaper("Letter"));
    device.setOrientation(print::PageOrientation::Landscape);
    EnvelopeDefinition d;
    TEnvelopePrePrint dialog(device, FeedMethod{}, d);
    dialog.show();
    QVERIFY2(dialog.printerText().contains("Orientation: Landscape"), qPrintable(dialog.printerText()));
    QCOMPARE(dialog.warningText(), QStringLiteral("WARNING: Printer PAPER SIZE and ORIENTATION do not match selected "
                                                  "Envelope.\nUse Printer Setup to correct this."));
    QCOMPARE(dialog.feedText(), QStringLiteral("Position: Center\nOrientation : Landscape\nFacing Down"));
    saveShot(&dialog, "mismatch");

    // The feed dialog: clockwise only in landscape; its choice turns the page.
    bool clockwiseInLandscape = false, clockwiseInPortrait = true;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& feed = static_cast<TEnvelopeFeed&>(w);
        feed.clockwiseBox()->setChecked(true);
        clockwiseInLandscape = feed.clockwiseBox()->isVisible();
        feed.orientationGroup()->button(FeedMethod::Portrait)->click();
        clockwiseInPortrait = feed.clockwiseBox()->isVisible();
        feed.positionGroup()->button(FeedMethod::LeftGuide)->click();
        feed.facingGroup()->button(FeedMethod::FaceUp)->click();
        saveShot(&w, "portrait");
        return true;
    });
    dialog.PaperFeedMethodClick();
    QVERIFY(clockwiseInLandscape && !clockwiseInPortrait);
    QCOMPARE(dialog.feed(), (FeedMethod{FeedMethod::Portrait, FeedMethod::FaceUp, FeedMethod::LeftGuide, false}));
    QCOMPARE(device.orientation(), print::PageOrientation::Portrait);
    QCOMPARE(dialog.feedText(), QStringLiteral("Position: Left\nOrientation : Portrait\nFacing Up"));

    // A #10 envelope on the printer: fed long edge first no warning; upright, the page's
    // width is the envelope's height.
    QVERIFY(device.SetPaperSize(0, 4.125, 9.5));
    dialog.ShowPrintSetup();
    QVERIFY(!dialog.warningText().isEmpty());
    device.setOrientation(print::PageOrientation::Landscape);
    dialog.ShowPrintSetup();
    QVERIFY(dialog.warningText().isEmpty());
}

void EnvelopeWindowsTest::previewShowsTheEnvelopesAtWholePage() {
    Fixture f(5);
    addReadyDefinition("Business", 20, layout::fimTypeA);
    storeEnvelopePreferences(FeedMethod{}, "PDF file");
    TQVEnvelopes window(f.list);
    window.show();
    QCoreApplication::processEvents();
    window.scopeButton(RecordScope::Choice::AllRecords)->click();
    f.dialogs.windows.push_back([](QDialog&) { return true; });  // Envelope Print
    QString finalStatus;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& status = static_cast<TEnvelopeForm&>(w);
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
        saveShot(&preview, "envelope");
        return true;
    });
    window.button("Preview")->click();
    QCOMPARE(f.dialogs.shown.at(f.dialogs.shown.size() - 2).title, QStringLiteral("Preview Status"));
    QCOMPARE(finalStatus, QStringLiteral("\nEnvelope Print Completed!"));
    QCOMPARE(pages, 5);
    QVERIFY2(caption.contains("Preview Envelope") || caption.startsWith("Preview Page 1 of 5"), qPrintable(caption));
    QCOMPARE(f.list.dataset().text("LNAME"), QStringLiteral("Adams"));
}

void EnvelopeWindowsTest::aCancelledPrintLeavesNoFile() {
    Fixture f(300);
    addReadyDefinition("Business", 20);
    storeEnvelopePreferences(FeedMethod{}, "PDF file");
    TQVEnvelopes window(f.list);
    window.show();
    window.scopeButton(RecordScope::Choice::AllRecords)->click();
    const QString pdf = f.home.file("envelopes.pdf");
    f.dialogs.windows.push_back([](QDialog&) { return true; });  // Envelope Print
    f.dialogs.files.push_back(pdf);
    QTimer canceller;
    canceller.setInterval(0);
    connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* status = qobject_cast<TEnvelopeForm*>(w); status && status->report().running()) {
                canceller.stop();
                saveShot(status, "printing");
                status->button()->click();
            }
    });
    canceller.start();
    QString finalStatus;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& status = static_cast<TEnvelopeForm&>(w);
        waitUntil([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; });
        finalStatus = status.statusText();
        return true;
    });
    const size_t questions = f.dialogs.texts().size();
    window.button("Print")->click();
    QCOMPARE(f.dialogs.texts().size(), questions);
    QCOMPARE(finalStatus, QStringLiteral("\nEnvelope Print Canceled!"));
    QVERIFY(!QFile::exists(pdf));
}

void EnvelopeWindowsTest::aMissingLayoutIsTold() {
    Fixture f;
    const EnvelopeDefinition d = addReadyDefinition("Business", 20);
    QFile::remove(envelopeLayoutPath(d.layoutFile));
    TQVEnvelopes window(f.list);
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(window.thumbnailNote(), QStringLiteral("Envelope definition file has been removed from the sysdata directory"));
    window.button("Print")->click();
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("Envelope definition file has been removed from the sysdata directory"));
    // Modify starts it afresh under a new name.
    f.dialogs.windows.push_back([](QDialog& w) {
        static_cast<TEnvelopeDesignScreen&>(w).SaveButtonClick();
        return true;
    });
    window.button("Modify")->click();
    QCOMPARE(window.definition().layoutFile, QStringLiteral("BIN00001.E"));
    QVERIFY(QFile::exists(f.home.file("sysdata/BIN00001.E")));
    QVERIFY(window.thumbnailNote().isEmpty());
}

void EnvelopeWindowsTest::everyControlSaysWhatItIsAndHelpOpensItsTopic() {
    Fixture f;
    addReadyDefinition("Business", 20);
    TQVEnvelopes window(f.list);
    window.show();
    EnvelopeDefinition d;
    TEnvelopePrePrint confirm(print::PrinterDevice::shared(), FeedMethod{}, d);
    TEnvelopeFeed feed(FeedMethod{});
    TChooseEnvelopeLayout sizes(20);
    TEnvelopeDesignScreen design(&f.list.dataset());
    const struct {
        QDialog* window;
        int topic;
    } windows[] = {{&window, TQVEnvelopes::kHelpTopic},
                   {&confirm, TEnvelopePrePrint::kHelpTopic},
                   {&feed, TEnvelopeFeed::kHelpTopic},
                   {&sizes, TChooseEnvelopeLayout::kHelpTopic},
                   {&design, TEnvelopeDesignScreen::kHelpTopic}};
    for (const auto& w : windows) {
        w.window->show();
        QCoreApplication::processEvents();
        const QStringList silent = withoutWhatsThis(w.window);
        QVERIFY2(silent.isEmpty(), qPrintable(w.window->objectName() + ": " + silent.join(", ")));
        QCOMPARE(topicOpenedBy([&] { helpButtonOf(w.window)->click(); }), w.topic);
    }
}

void EnvelopeWindowsTest::theIntelligentMailToolDrawsABarcodeThatSavesAndReopens() {
    Fixture f;
    TQVEnvelopes window(f.list);
    window.show();
    layout::TLPanelState picked = layout::psPointing;
    f.scriptNew(20, [&](TEnvelopeDesignScreen& screen) {
        // Picked by its key (Shift+B beside B for POSTNET), then drawn above the address.
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::keySequence(&screen, QKeySequence(Qt::SHIFT | Qt::Key_B));
        picked = screen.surface().PanelState();
        QVERIFY(screen.toolBar()->button(QStringLiteral("DrawIMBarCodeButton"))->isChecked());
        screen.surface().CreateElement(QRect(300, 170, 10, 10));
        QCOMPARE(screen.toolBar()->tool(), int(layout::psPointing));
        screen.toolBar()->action("DrawAddressButton")->trigger();
        screen.surface().CreateElement(QRect(300, 190, 300, 80));
        saveShot(&screen, "imb");
        screen.SaveButtonClick();
    });
    window.button("New")->click();
    QCOMPARE(picked, layout::psIMBarCode);

    // Reopened with Modify: the barcode where it was drawn, taking the ZIP code and the
    // street of each record.
    QRect reopened;
    QString zipField, addressField;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& screen = static_cast<TEnvelopeDesignScreen&>(w);
        for (layout::TGGraphicControl* e : screen.surface().Elements())
            if (auto* imb = qobject_cast<layout::TGIMBarCode*>(e)) {
                reopened = imb->BoundsRect();
                zipField = imb->ZipCodeField();
                addressField = imb->AddressField();
            }
        return false;
    });
    window.button("Modify")->click();
    QCOMPARE(reopened, QRect(300, 170, 281, 14));
    QCOMPARE(zipField, QStringLiteral("ZIP"));
    QCOMPARE(addressField, QStringLiteral("STREET"));
    QCOMPARE(window.thumbnail().Elements().size(), 2);
    saveShot(&window, "imb");
}

void EnvelopeWindowsTest::theMailerProfileOpensFromPrintEnvelope() {
    Fixture f;
    TQVEnvelopes window(f.list);
    window.show();
    QString shown;
    f.dialogs.windows.push_back([&](QDialog& w) {
        auto& profile = static_cast<layout::TMailerProfileDialog&>(w);
        shown = w.windowTitle();
        profile.field(QStringLiteral("MailerId"))->setText(QStringLiteral("901234567"));
        profile.field(QStringLiteral("ServiceType"))->setText(QStringLiteral("040"));
        profile.field(QStringLiteral("BarcodeId"))->setText(QStringLiteral("00"));
        profile.field(QStringLiteral("NextSerial"))->setText(QStringLiteral("42"));
        profile.accept();
        return profile.result() == QDialog::Accepted;
    });
    QVERIFY(window.button("MailerProfile")->isEnabled());
    window.button("MailerProfile")->click();
    QCOMPARE(shown, QStringLiteral("Mailer Profile"));
    const layout::MailerProfile kept = layout::MailerProfile::load(settingsFile());
    QCOMPARE(kept.mailerId, QStringLiteral("901234567"));
    QCOMPARE(kept.nextSerial, 42);
}

QTEST_MAIN(EnvelopeWindowsTest)
#include "envelope_windows_test.moc"
