// The reports window driven as a user would: its two tabs, the scope it offers, the
// report table's commands, and print and preview runs of every kind of report, with
// a screenshot of the window and of a preview page of each report.
#include "app/address_main.h"
#include "fake_printers.h"
#include "layout/data_elements.h"
#include "layout/plain_label.h"
#include "print/preview_form.h"
#include "report_fixture.h"
#include "reports/report_designer.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "reports/report_print_windows.h"
#include "reports/report_setup.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

std::vector<Person> people(int count) {
    const char* cities[] = {"Boston", "Chicago", "Denver", "Austin"};
    std::vector<Person> out;
    for (int i = 0; i < count; ++i) {
        Person p;
        p.fields = {{"LNAME", QStringLiteral("Name%1").arg(i, 4, 10, QLatin1Char('0'))},
                    {"FNAME", QStringLiteral("Pat")},
                    {"ORG", QStringLiteral("Firm %1").arg(i % 7)},
                    {"STREET", QStringLiteral("%1 Main St.").arg(i + 1)},
                    {"CITY", QLatin1String(cities[i % 4])},
                    {"STATE", QStringLiteral("MA")},
                    {"ZIP", QStringLiteral("0%1").arg(2100 + i)},
                    {"PHONE", QStringLiteral("555-%1").arg(1000 + i)},
                    {"CODES", i % 3 == 0 ? QStringLiteral("A,B") : QString()},
                    {"MEMO", i % 5 == 0 ? QStringLiteral("Called in spring about the newsletter.") : QString()}};
        out.push_back(p);
    }
    Person unnamed;
    unnamed.fields = {{"FNAME", QStringLiteral("Nameless")}, {"ORG", QStringLiteral("Firm 1")}};
    out.push_back(unnamed);
    return out;
}

// Presses the status window's button once it reads `caption`, from inside its run.
class ButtonPresser : public QObject {
public:
    explicit ButtonPresser(const QString& caption) {
        auto* timer = new QTimer(this);
        timer->setInterval(1);
        connect(timer, &QTimer::timeout, this, [this, timer, caption] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* status = qobject_cast<print::PrintDriverWindow*>(w);
                if (status && status->isVisible() && status->button()->text() == caption) {
                    timer->stop();
                    status->button()->click();
                    return;
                }
            }
        });
        timer->start();
    }
};

}  // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheBuiltInReportsWithTheScopeOffered();
    void theDesignerTabListsTheUserDefinedReports();
    void choosingAReportTitlesIt();
    void newAndModifyOpenTheDesigner();
    void cloneAndDeleteAskFirst();
    void previewOfEachReport();
    void printWritesThePagesAfterThePrintDialog();
    void cancellingAPrintAsksFirst();
    void stoppingAPreviewShowsThePagesSoFar();
    void recordsLeftOutAreCountedBeforePrinting();
    void aMissingLayoutFileIsSaidAndNothingPrints();
    void bandsTallerThanThePageAreSaidAndNothingPrints();
    void theMainWindowsReportsCommandOpensIt();

private:
    // A user-defined report stored in REPORT.DBF: shaded header with a title and the
    // page number, a framed detail band with three fields, a memo band, a footer.
    void addUserReport(const QString& description, ReportSettings settings = {});
    TReportSetup& window();
    // Waits until the status window of a run has finished.
    static std::function<bool(QDialog&)> whenDone(std::function<void(print::PrintDriverWindow&)> check = {});

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<OpenAddressTable> table_;
    std::unique_ptr<ScriptedDialogService> dialogs_;
    std::unique_ptr<FakePrinters> printers_;
    std::unique_ptr<TReportSetup> window_;
    bool filterSet_ = false;
};

void ReportWindowTest::init() {
    home_ = std::make_unique<TempHome>();
    dialogs_ = std::make_unique<ScriptedDialogService>();
    printers_ = std::make_unique<FakePrinters>(FakePrinters::office());
    printers_->install();
    print::PrinterDevice::shared().SelectPrinter(QStringLiteral("PDF file"));
    table_ = std::make_unique<OpenAddressTable>(makeAddressTable(*home_, people(40)));
    QVERIFY(table_->ok);
    filterSet_ = false;
}

void ReportWindowTest::cleanup() {
    window_.reset();
    table_.reset();
    print::PrinterDevice::setBackend({});
    printers_.reset();
    dialogs_.reset();
    home_.reset();
}

TReportSetup& ReportWindowTest::window() {
    if (!window_) {
        if (filterSet_) {
            table_->list.criteria().texts[7] = QStringLiteral("Boston");  // City
            (void)table_->list.ApplyFilter();
        } else {
            table_->list.clearFilter();
        }
        window_ = std::make_unique<TReportSetup>(table_->list);
        window_->show();
    }
    return *window_;
}

std::function<bool(QDialog&)> ReportWindowTest::whenDone(std::function<void(print::PrintDriverWindow&)> check) {
    return [check](QDialog& d) {
        auto& status = dynamic_cast<print::PrintDriverWindow&>(d);
        if (!QTest::qWaitFor([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; }, 60000))
            return false;
        if (check)
            check(status);
        return true;
    };
}

void ReportWindowTest::addUserReport(const QString& description, ReportSettings s) {
    if (s.pageWidth == 0) {
        s = ReportSettings::newReport();
        s.useMemo = s.useFooter = true;
        s.headerHeight = 60;
        s.detailHeight = 28;
        s.footerHeight = 30;
        s.decoration(Band::Header) = {false, false, false, true, 2, 20, layout::ElementColor::rgb(0, 0, 160)};
        s.decoration(Band::Detail) = {false, false, false, true, 1, 0, layout::kWhite};
        s.decoration(Band::Memo) = {false, false, false, false, 1, 40, layout::ElementColor::rgb(255, 255, 0)};
        s.memoFontName = QStringLiteral("Times New Roman");
        s.memoAlignment = 0;
        s.memoItalic = true;
    }
    ReportBands bands;
    bands.settings = s;
    auto* title = qobject_cast<layout::TGPLabel*>(bands.header().CreateElementOf(psLabel, QRect(8, 12, 300, 30)));
    title->SetCaption(description);
    title->SetFont(layout::ElementFont(QStringLiteral("Arial"), 16));
    bands.header().CreateElementOf(psPageNumber, QRect(640, 16, 40, 24));
    int x = 0;
    for (const char* label : {"Last Name", "First Name", "City"}) {
        auto* f = qobject_cast<layout::TGPDLabel*>(bands.detail().CreateElementOf(psDataLabel, QRect(x, 4, 180, 20)));
        f->SetDataFieldName(QLatin1String(label));
        f->SetDataFieldDescript(QLatin1String(label));
        x += 220;
    }
    bands.footer().CreateElementOf(psDateTime, QRect(0, 6, 200, 20));
    Dataset reports;
    ReportCatalog catalog(reports);
    QVERIFY(catalog.open().ok());
    ReportDefinition d = ReportDefinition::newReport();
    d.description = description;
    QVERIFY(catalog.SaveReport(true, d, bands.bands(), bands.settings).ok());
}

void ReportWindowTest::opensOnTheBuiltInReportsWithTheScopeOffered() {
    for (bool filter : {false, true}) {
        window_.reset();
        filterSet_ = filter;
        TReportSetup& w = window();
        QCOMPARE(w.windowTitle(), QStringLiteral("Print Report"));
        auto* tabs = w.findChild<QTabWidget*>("Tabs");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Built In Reports"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Report Designer"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(w.findChild<QListWidget*>("SelectReport")->count(), 4);
        QCOMPARE(w.findChild<QLineEdit*>("ReportTitle")->text(), QStringLiteral("Report 1"));
        QCOMPARE(w.findChild<QRadioButton*>("MatchingFilter")->isEnabled(), filter);
        QCOMPARE(w.findChild<QRadioButton*>("MatchingFilter")->isChecked(), filter);
        QCOMPARE(w.findChild<QRadioButton*>("AllRecords")->isChecked(), !filter);
        QVERIFY(!w.findChild<QCheckBox*>("OneRecordPerPage")->isVisible());
        QVERIFY(w.findChild<QPushButton*>("Print")->isEnabled());
        if (filter)
            saveShot(&w, "built-in");
    }
}

void ReportWindowTest::theDesignerTabListsTheUserDefinedReports() {
    {
        TReportSetup& w = window();
        w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
        for (const char* name : {"Print", "Preview", "Modify", "Delete", "Clone"})
            QVERIFY2(!w.findChild<QPushButton*>(name)->isEnabled(), name);
        QVERIFY(!w.findChild<QGroupBox*>("WhatToPrint")->isVisible());
        QVERIFY(w.findChild<QPushButton*>("New")->isEnabled());
    }
    window_.reset();
    addUserReport(QStringLiteral("Members by city"));
    addUserReport(QStringLiteral("Annual list"));
    TReportSetup& w = window();
    w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    auto* grid = w.findChild<QTableView*>("Reports");
    QCOMPARE(grid->model()->columnCount(), 1);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Annual list"));
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("Members by city"));
    for (const char* name : {"Print", "Preview", "Modify", "Delete", "Clone"})
        QVERIFY2(w.findChild<QPushButton*>(name)->isEnabled(), name);
    QVERIFY(w.findChild<QGroupBox*>("WhatToPrint")->isVisible());
    QVERIFY(w.findChild<QCheckBox*>("OneRecordPerPage")->isVisible());
    saveShot(&w, "designer");
}

void ReportWindowTest::choosingAReportTitlesIt() {
    TReportSetup& w = window();
    w.findChild<QListWidget*>("SelectReport")->setCurrentRow(2);
    QCOMPARE(w.findChild<QLineEdit*>("ReportTitle")->text(), QStringLiteral("Report 3"));
}

void ReportWindowTest::newAndModifyOpenTheDesigner() {
    addUserReport(QStringLiteral("Members"));
    TReportSetup& w = window();
    w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    QStringList opened;
    for (const char* button : {"New", "Modify"}) {
        dialogs_->windows.push_back([&](QDialog& d) {
            auto& designer = dynamic_cast<TReportDesigner&>(d);
            opened << designer.windowTitle() + ": " + designer.description() + ", " +
                          QString::number(designer.band(Band::Detail).Elements().size());
            return false;
        });
        w.findChild<QPushButton*>(button)->click();
    }
    QCOMPARE(opened, QStringList({"Report Designer: <new report>, 0", "Report Designer: Members, 3"}));
    QCOMPARE(dialogs_->texts(), QStringList());
    QCOMPARE(w.findChild<QTableView*>("Reports")->model()->rowCount(), 1);
}

void ReportWindowTest::cloneAndDeleteAskFirst() {
    addUserReport(QStringLiteral("Members"));
    TReportSetup& w = window();
    w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    auto* grid = w.findChild<QTableView*>("Reports");
    dialogs_->answers = {false, true};
    w.findChild<QPushButton*>("Clone")->click();
    QCOMPARE(grid->model()->rowCount(), 1);
    w.findChild<QPushButton*>("Clone")->click();
    QCOMPARE(dialogs_->shown.back().title, QStringLiteral("CLONE"));
    QCOMPARE(dialogs_->lastText(), QStringLiteral("Clone \"Members\"?"));
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Clone of Members"));
    QVERIFY(QFile::exists(home_->file("sysdata/BIN00002.R")));

    dialogs_->answers = {true};
    w.findChild<QPushButton*>("Delete")->click();
    QCOMPARE(dialogs_->shown.back().title, QStringLiteral("DELETE"));
    QCOMPARE(dialogs_->lastText(), QStringLiteral("Delete \"Clone of Members\"?"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QVERIFY(!QFile::exists(home_->file("sysdata/BIN00002.R")));
    QVERIFY(w.findChild<QPushButton*>("Modify")->isEnabled());
}

void ReportWindowTest::previewOfEachReport() {
    addUserReport(QStringLiteral("Members by city"));
    TReportSetup& w = window();
    w.findChild<QCheckBox*>("PrintMemo")->setChecked(true);
    w.findChild<QCheckBox*>("PrintCodes")->setChecked(true);
    const QStringList shots = {"report1", "report2", "report3", "report4", "user-defined"};
    for (int i = 0; i < shots.size(); ++i) {
        if (i < 4) {
            w.findChild<QListWidget*>("SelectReport")->setCurrentRow(i);
        } else {
            w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
        }
        dialogs_->shown.clear();
        QString finalStatus;
        dialogs_->windows.push_back(whenDone([&](print::PrintDriverWindow& s) { finalStatus = s.statusText(); }));
        int pages = 0;
        dialogs_->windows.push_back([&](QDialog& d) {
            auto& preview = dynamic_cast<print::TPreviewForm&>(d);
            pages = preview.model().pageCount();
            saveShot(&preview, shots[i]);
            return true;
        });
        w.findChild<QPushButton*>("Preview")->click();
        QVERIFY(dialogs_->windows.empty());
        QCOMPARE(finalStatus, QStringLiteral("\nReport Preview Ready!"));
        QCOMPARE(dialogs_->shown.back().title, QStringLiteral("Preview Report"));
        QVERIFY2(pages >= 1, qPrintable(shots[i]));
    }
    // The table is back as it was: Last Name order, first record.
    QCOMPARE(table_->table.orderName(), QStringLiteral("LNAME"));
    QCOMPARE(table_->table.text("FNAME"), QStringLiteral("Nameless"));
}

void ReportWindowTest::printWritesThePagesAfterThePrintDialog() {
    TReportSetup& w = window();
    const QString pdf = home_->file("out.pdf");
    dialogs_->prints.push_back([](PrintDialogRequest&) { return false; });
    w.findChild<QPushButton*>("Print")->click();
    QCOMPARE(dialogs_->shown.size(), size_t(1));  // a cancelled print dialog prints nothing
    dialogs_->prints.push_back([](PrintDialogRequest&) { return true; });
    dialogs_->files.push_back(pdf);
    QString finalStatus;
    dialogs_->windows.push_back(whenDone([&](print::PrintDriverWindow& s) { finalStatus = s.statusText(); }));
    w.findChild<QPushButton*>("Print")->click();
    QCOMPARE(finalStatus, QStringLiteral("\nReport Print Completed!"));
    QCOMPARE(pdfPages(pdf).size(), 1);
}

void ReportWindowTest::cancellingAPrintAsksFirst() {
    table_.reset();
    table_ = std::make_unique<OpenAddressTable>(makeAddressTable(*home_, people(3000), "big"));
    TReportSetup& w = window();
    const QString pdf = home_->file("big.pdf");
    dialogs_->prints.push_back([](PrintDialogRequest&) { return true; });
    dialogs_->files.push_back(pdf);
    dialogs_->answers.push_back(true);
    QString finalStatus;
    dialogs_->windows.push_back(whenDone([&](print::PrintDriverWindow& s) {
        finalStatus = s.statusText();
        saveShot(&s, "canceled");
    }));
    ButtonPresser cancel(QStringLiteral("Cancel"));
    w.findChild<QPushButton*>("Print")->click();
    QVERIFY(dialogs_->texts().contains("Cancel Report Printing?"));
    QCOMPARE(finalStatus, QStringLiteral("\nReport Print Canceled!"));
    QVERIFY2(!QFile::exists(pdf), "a cancelled print leaves no file");
}

void ReportWindowTest::stoppingAPreviewShowsThePagesSoFar() {
    table_.reset();
    table_ = std::make_unique<OpenAddressTable>(makeAddressTable(*home_, people(3000), "big"));
    TReportSetup& w = window();
    QString finalStatus;
    dialogs_->windows.push_back(whenDone([&](print::PrintDriverWindow& s) { finalStatus = s.statusText(); }));
    int pages = 0;
    dialogs_->windows.push_back([&](QDialog& d) {
        pages = dynamic_cast<print::TPreviewForm&>(d).model().pageCount();
        return true;
    });
    ButtonPresser stop(QStringLiteral("Stop"));
    w.findChild<QPushButton*>("Preview")->click();
    QVERIFY2(finalStatus.startsWith("\nPreview Stopped at page "), qPrintable(finalStatus));
    QVERIFY(pages >= 1);
    QVERIFY2(pages < 55, "3000 records take 55 pages");
}

void ReportWindowTest::recordsLeftOutAreCountedBeforePrinting() {
    TReportSetup& w = window();
    dialogs_->windows.push_back(whenDone());
    dialogs_->windows.push_back([](QDialog&) { return true; });
    w.findChild<QPushButton*>("Preview")->click();
    QCOMPARE(dialogs_->shown.front().kind, QStringLiteral("message"));
    QCOMPARE(dialogs_->shown.front().text,
             QStringLiteral("1 record of this selection will not be printed: this report leaves out records whose "
                            "last name is empty or begins with a character that sorts before 0."));
    // Report 4 prints them, and says nothing.
    dialogs_->shown.clear();
    w.findChild<QListWidget*>("SelectReport")->setCurrentRow(3);
    dialogs_->windows.push_back(whenDone());
    dialogs_->windows.push_back([](QDialog&) { return true; });
    w.findChild<QPushButton*>("Preview")->click();
    QCOMPARE(dialogs_->shown.front().kind, QStringLiteral("window"));
}

void ReportWindowTest::aMissingLayoutFileIsSaidAndNothingPrints() {
    addUserReport(QStringLiteral("Members"));
    QVERIFY(QFile::remove(home_->file("sysdata/BIN00001.R")));
    TReportSetup& w = window();
    w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    w.findChild<QPushButton*>("Preview")->click();
    QCOMPARE(dialogs_->texts(), QStringList({"The layout file of this report is missing"}));
    QCOMPARE(dialogs_->shown.size(), size_t(1));  // no status window

    home_->write("sysdata/BIN00001.R", "not a layout");
    dialogs_->shown.clear();
    w.findChild<QPushButton*>("Preview")->click();
    QCOMPARE(dialogs_->texts(), QStringList({"Invalid stream format"}));
    QCOMPARE(dialogs_->shown.size(), size_t(1));
}

void ReportWindowTest::bandsTallerThanThePageAreSaidAndNothingPrints() {
    ReportSettings s = ReportSettings::newReport();
    s.detailHeight = 1200;
    addUserReport(QStringLiteral("Tall"), s);
    TReportSetup& w = window();
    w.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    w.findChild<QPushButton*>("Preview")->click();
    QCOMPARE(dialogs_->shown.size(), size_t(1));
    QVERIFY2(dialogs_->lastText().startsWith("The detail band of this report (12.50 inches high) is taller than a "
                                             "page can hold."),
             qPrintable(dialogs_->lastText()));
}

void ReportWindowTest::theMainWindowsReportsCommandOpensIt() {
    const QString path = table_->list.fileName();
    table_.reset();
    home_->write("QORVEL.ini", ("[Misc]\nGettingStarted=1\n[MRU]\nItem1=" + path + "\n").toUtf8());
    TAddressMain main;
    QSignalSpy ready(&main, &TAddressMain::firstActivationDone);
    main.show();
    QVERIFY(ready.wait(5000));
    Dataset& t = main.model().TableQVW();
    t.last();
    const uint32_t record = t.recNo();
    QVERIFY(main.button("Reports")->isEnabled());
    QString title, scope;
    dialogs_->windows.push_back([&](QDialog& d) {
        auto& setup = dynamic_cast<TReportSetup&>(d);
        title = setup.windowTitle();
        scope = setup.findChild<QRadioButton*>("AllRecords")->isChecked() ? "all" : "other";
        // A run inside it moves the table; it comes back.
        dialogs_->windows.push_back(whenDone());
        dialogs_->windows.push_back([](QDialog&) { return true; });
        setup.findChild<QPushButton*>("Preview")->click();
        return true;
    });
    main.menuAction("Print &Reports")->trigger();
    QCOMPARE(title, QStringLiteral("Print Report"));
    QCOMPARE(scope, QStringLiteral("all"));
    QVERIFY(dialogs_->windows.empty());
    QCOMPARE(t.recNo(), record);
    QCOMPARE(main.model().list().currentTag(), QStringLiteral("LNAME"));
    QVERIFY(main.button("Reports")->isEnabled());
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
