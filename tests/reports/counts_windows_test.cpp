// "Count Zip Codes" and "Print Current Record" opened from the main window's menu as a
// user would, with a screenshot of each window and of a preview page of each report.
#include "data/dataset.h"
#include "print/print_driver_window.h"
#include "print/printer_device.h"
#include "reports/record_printout_window.h"
#include "reports/zip_count_window.h"

#include "../print/fake_printers.h"
#include "address_fixture.h"
#include "modal_closer.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "started_main_window.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

// In Last Name order: Adams, Jones, Smith, Young; Smith has a ZIP+4, Young a foreign code,
// Jones none.
const std::vector<FixturePerson> kPeople = {
    {"Smith", "John", "", "", "Boston", "MA", "02134-1234"},
    {"Jones", "Mary", "", "", "Boston", "MA", nullptr},
    {"Adams", "Zoe", "", "", "Boston", "MA", "02134"},
    {"Young", "Ann", "", "", "Ottawa", "ON", "K1A 0B1"},
};

using Main = StartedMainWindow;

// A click that opens windows of its own is made once the script has returned: the script
// runs from a timer, which does not fire again until it returns.
void clickLater(QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); }

QString classOf(QDialog* d) { return QString::fromLatin1(d->metaObject()->className()).section("::", -1); }

QStringList withoutNamespaces(QStringList classes) {
    for (QString& c : classes)
        c = c.section("::", -1);
    return classes;
}

// A status window that has finished is closed with its Ok button.
bool closeWhenDone(QDialog* d) {
    auto* status = qobject_cast<print::PrintDriverWindow*>(d);
    if (!status)
        return false;
    if (status->outcome() != print::PrintDriverWindow::Outcome::Running)
        status->button()->click();
    return true;
}

}  // namespace

class CountsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        printers_ = std::make_unique<FakePrinters>();
        printers_->install();
        print::PrinterDevice::shared().SelectPrinter("PDF file");
    }
    void cleanup() { print::PrinterDevice::setBackend({}); }

    void countZipCodesFromTheMenu();
    void cancellingTheCountAsksFirst_data();
    void cancellingTheCountAsksFirst();
    void zipReportPrintsAndCancels();
    void printCurrentRecordFromTheMenu();

private:
    std::unique_ptr<FakePrinters> printers_;
};

void CountsWindowsTest::countZipCodesFromTheMenu() {
    TempHome home;
    makeRecentAddressTable(home, kPeople);
    Main m;
    m.t().last();  // Young
    const uint32_t current = m.t().recNo();
    QAction* count = m.w.menuAction("Count &Zip Codes");
    QVERIFY(count && count->isEnabled());

    QStringList lines, previewCaptions;
    bool frozen = false, previewed = false;
    ModalCloser closer([&](QDialog* d) {
        if (auto* w = qobject_cast<TCountZipCodes*>(d)) {
            if (!w->counted())
                return;
            if (!previewed) {
                previewed = true;
                frozen = m.t().controlsDisabled();
                lines = w->lines();
                QCOMPARE(w->caption()->text(), QString("Finished counting. Press Print or Preview for the report"));
                QCOMPARE(w->status()->text(), QString("4 records counted"));
                QCOMPARE(w->countList()->count(), lines.size());
                saveShot(w, "counted");
                clickLater(w->button("Preview"));
                return;
            }
            w->button("Ok")->click();
        } else if (!closeWhenDone(d) && classOf(d) == "TPreviewForm") {
            previewCaptions << d->windowTitle();
            saveShot(d, "zip-report");
            d->reject();
        }
    });
    count->trigger();
    QCOMPARE(withoutNamespaces(closer.seen), (QStringList{"TCountZipCodes", "TZipReport", "TPreviewForm"}));
    QCOMPARE(lines, (QStringList{"02134     2", "", "", "K1A 0     1", "BLANK     1"}));
    // The preview's own caption tells the page and zoom: the report opens at 100 %.
    QCOMPARE(previewCaptions, QStringList{"Preview Page 1 of 1 ( 100% )"});
    QVERIFY2(frozen, "the main window's display is frozen while the window is open");
    QVERIFY(!m.t().controlsDisabled());
    QCOMPARE(m.w.sortStatusLabel()->text(), QString("Sorted by Last Name"));
    QCOMPARE(m.t().recNo(), current);
    m.t().first();
    QCOMPARE(m.t().text("LNAME"), QString("Adams"));
}

void CountsWindowsTest::cancellingTheCountAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: the count goes on") << false;
    QTest::newRow("Yes: the window closes") << true;
}

void CountsWindowsTest::cancellingTheCountAsksFirst() {
    QFETCH(bool, yes);
    TempHome home;
    std::vector<FixturePerson> people(300, FixturePerson{"Many"});
    for (FixturePerson& p : people)
        p.zip = "60601";
    AddressList list;
    QVERIFY(list.OpenQVWDBF(makeRecentAddressTable(home, people)));
    ScriptedDialogService dialogs;
    dialogs.answers.push_back(yes);
    TCountZipCodes w(list.dataset());
    // Cancel is pressed while the count reports its first hundred records.
    auto* gauge = w.findChild<QProgressBar*>();
    bool pressed = false;
    connect(gauge, &QProgressBar::valueChanged, &w, [&](int value) {
        if (value > 0 && !pressed) {
            pressed = true;
            QVERIFY(w.counting());
            QVERIFY(w.button("Cancel")->isVisible());
            QVERIFY(!w.button("Print")->isVisible());
            saveShot(&w, "counting");
            w.button("Cancel")->click();
        }
    });
    // A count that went on ends with its result in the window, which Ok closes.
    ModalCloser ok([](QDialog* d) {
        if (auto* c = qobject_cast<TCountZipCodes*>(d); c && c->counted())
            c->button("Ok")->click();
    });
    const int result = w.exec();
    QVERIFY(pressed);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(dialogs.shown[0].title, QString("CANCEL"));
    QCOMPARE(dialogs.shown[0].text, QString("Cancel Count?"));
    if (yes) {
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!w.counted());
    } else {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(w.counted());
        QCOMPARE(w.lines(), (QStringList{"60601     300", "", ""}));
    }
}

void CountsWindowsTest::zipReportPrintsAndCancels() {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QString("%1     1").arg(10000 + i);
    for (bool cancel : {false, true}) {
        ScriptedDialogService dialogs;
        dialogs.answers.push_back(true);
        TZipReport report(TZipReport::Mode::Print, lines);
        const QString pdf = dir.filePath(cancel ? "cancelled.pdf" : "report.pdf");
        report.printer().OutputFile = pdf;
        report.show();
        if (cancel)  // pressed as the first line is drawn
            QTimer::singleShot(0, &report, [&] { report.button()->click(); });
        QTRY_VERIFY(report.outcome() != print::PrintDriverWindow::Outcome::Running);
        QCOMPARE(report.windowTitle(), QString("Print Status"));
        if (cancel) {
            QCOMPARE(dialogs.shown.size(), size_t(1));
            QCOMPARE(dialogs.shown[0].title, QString("CANCEL"));
            QCOMPARE(dialogs.shown[0].text, QString("Cancel Printing?"));
            QCOMPARE(report.statusText(), QString("\nPrint Canceled!"));
            QVERIFY(!QFile::exists(pdf));
        } else {
            QVERIFY(dialogs.shown.empty());
            QCOMPARE(report.statusText(), QString("\nPrint Completed!"));
            QVERIFY(QFile::exists(pdf));
            saveShot(&report, "done");
        }
    }
}

void CountsWindowsTest::printCurrentRecordFromTheMenu() {
    TempHome home;
    makeRecentAddressTable(home, kPeople);
    Main m;
    m.t().next();  // Jones
    QVERIFY(m.t().edit());
    QVERIFY(m.t().setMemo("MEMO", "Called about the spring mailing.\r\nSend the catalogue in May."));
    QVERIFY(m.t().post());
    const uint32_t current = m.t().recNo();
    QAction* printRecord = m.w.menuAction("Print C&urrent Record");
    QVERIFY(printRecord && printRecord->isEnabled());
    QCOMPARE(printRecord->shortcut(), QKeySequence("Ctrl+P"));

    bool previewed = false;
    QStringList previewCaptions;
    ModalCloser closer([&](QDialog* d) {
        if (auto* w = qobject_cast<TPrintCurrentRecord*>(d)) {
            if (previewed) {
                w->button("Cancel")->click();
                return;
            }
            previewed = true;
            QVERIFY(w->choices().none());
            w->box("All")->click();
            QVERIFY(w->choices().all());
            w->box("All")->click();
            QVERIFY(w->choices().none());
            for (const char* field : {"Last", "First", "City", "Zip/Postal Code", "Memo"})
                w->box(field)->click();
            QCOMPARE(w->choices().count(), size_t(5));
            saveShot(w, "chosen");
            clickLater(w->button("Preview"));
        } else if (!closeWhenDone(d) && classOf(d) == "TPreviewForm") {
            previewCaptions << d->windowTitle();
            saveShot(d, "record");
            d->reject();
        }
    });
    QTest::keyClick(&m.w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(withoutNamespaces(closer.seen), (QStringList{"TPrintCurrentRecord", "TSingleRecordPrint", "TPreviewForm"}));
    // One page, opened at the page's width rather than at 100 %.
    QCOMPARE(previewCaptions.size(), 1);
    QVERIFY2(previewCaptions[0].startsWith("Preview Page 1 of 1 ( ") && !previewCaptions[0].contains("100%"),
             qPrintable(previewCaptions[0]));
    QCOMPARE(m.t().recNo(), current);
    QCOMPARE(m.t().text("LNAME"), QString("Jones"));
}

QTEST_MAIN(CountsWindowsTest)
#include "counts_windows_test.moc"
