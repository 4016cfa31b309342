// The report designer driven as a user drives it, from "Print Report": a report
// designed from scratch on every band with the tools each band takes and refuses,
// bands sized with their sizers, page layout and band decorations set, saved,
// opened again and printed, the PDF showing each element where it was designed.
// Then the designer's rules one at a time: sizers against a full page, use boxes,
// Save's checks, the memo band's properties, the record buttons, the layout dialog,
// a layout file that cannot be read, Cancel, and context help.
#include "fake_printers.h"
#include "layout/base_label.h"
#include "layout/data_elements.h"
#include "layout/date_time_label.h"
#include "layout/image_element.h"
#include "layout/line_element.h"
#include "layout/plain_label.h"
#include "layout/select_field_dialog.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"
#include "print/print_driver_window.h"
#include "report_fixture.h"
#include "reports/band_sizer.h"
#include "reports/h_ruler.h"
#include "reports/report_catalog.h"
#include "reports/report_designer.h"
#include "reports/report_layout_file.h"
#include "reports/report_properties.h"
#include "reports/report_setup.h"
#include "scripted_dialog_service.h"
#include "context_help.h"
#include "shots.h"
#include "temp_home.h"
#include "ui/bell.h"
#include "ui/help_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

constexpr double kPx = 1 / 96.0;

Person person(const char* last, const char* city, const char* memo = "") {
    Person p;
    p.fields = {{"LNAME", QLatin1String(last)}, {"FNAME", QStringLiteral("Pat")}, {"CITY", QLatin1String(city)}};
    if (*memo)
        p.fields.insert("MEMO", QLatin1String(memo));
    return p;
}

// Drags a band's sizer by dy pixels with the left button, as the mouse would.
void dragSizer(TBandSizer* sizer, int dy) {
    const QPoint local(20, 2);
    const QPoint global = sizer->mapToGlobal(local);
    const QPoint to = global + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sizer, &press);
    for (int step : {dy / 2, dy}) {
        const QPoint at = global + QPoint(0, step);
        QMouseEvent move(QEvent::MouseMove, sizer->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sizer, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, sizer->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(sizer, &release);
}

// Drags a rectangle on a band with the active tool; the element made, or nullptr.
layout::TGGraphicControl* drawOn(TReportPanel& band, QRect r) {
    const int before = int(band.Elements().size());
    QTest::mousePress(&band, Qt::LeftButton, Qt::NoModifier, r.topLeft());
    QTest::mouseRelease(&band, Qt::LeftButton, Qt::NoModifier, r.bottomRight() + QPoint(1, 1));
    return band.Elements().size() > before ? band.Elements().back() : nullptr;
}

}  // namespace

class ReportDesignerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void designsAReportFromScratchAndPrintsItAsDesigned();
    void eachBandTakesItsToolsAndBeepsAtTheOthers();
    void sizersStopAtAFullPageAndPullElementsBackIn();
    void useBoxesDropAndRestoreBands();
    void saveChecksTheBands();
    void memoPropertiesDefaultFontAndRecordButtons();
    void theLayoutDialog();
    void aLayoutFileThatCannotBeReadIsNotOpened();
    void cancelAsksBeforeDroppingChanges();
    void contextHelp();

private:
    TReportSetup& setup();
    // Runs "New" (or "Modify") with `design` acting on the designer while it shows;
    // returns what `design` returned.
    bool openDesigner(bool isNew, std::function<bool(TReportDesigner&)> design);
    static void pickTool(TReportDesigner& d, const char* name) { d.tool(name)->trigger(); }
    // Answers the next Select Field window with the field of that label.
    void nextField(const QString& label);

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<OpenAddressTable> table_;
    std::unique_ptr<ScriptedDialogService> dialogs_;
    std::unique_ptr<FakePrinters> printers_;
    std::unique_ptr<TReportSetup> setup_;
    int beeps_ = 0;
};

void ReportDesignerTest::init() {
    home_ = std::make_unique<TempHome>();
    dialogs_ = std::make_unique<ScriptedDialogService>();
    printers_ = std::make_unique<FakePrinters>(FakePrinters::office());
    printers_->install();
    print::PrinterDevice::shared().SelectPrinter(QStringLiteral("PDF file"));
    table_ = std::make_unique<OpenAddressTable>(makeAddressTable(
        *home_, {person("Avery", "Boston"), person("Baker", "Chicago", "Newsletter"), person("Cole", "Denver")}));
    QVERIFY(table_->ok);
    table_->list.clearFilter();
    beeps_ = 0;
    setBell([this] { ++beeps_; });
}

void ReportDesignerTest::cleanup() {
    setBell({});
    setup_.reset();
    table_.reset();
    print::PrinterDevice::setBackend({});
    printers_.reset();
    dialogs_.reset();
    home_.reset();
}

TReportSetup& ReportDesignerTest::setup() {
    if (!setup_) {
        setup_ = std::make_unique<TReportSetup>(table_->list);
        setup_->show();
        setup_->findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    }
    return *setup_;
}

bool ReportDesignerTest::openDesigner(bool isNew, std::function<bool(TReportDesigner&)> design) {
    bool result = false, shown = false;
    dialogs_->windows.push_back([&](QDialog& d) {
        shown = true;
        auto& designer = dynamic_cast<TReportDesigner&>(d);
        result = design(designer);
        return designer.result() == QDialog::Accepted;
    });
    setup().findChild<QPushButton*>(isNew ? "New" : "Modify")->click();
    if (!shown) {
        dialogs_->windows.clear();
        return false;
    }
    return result;
}

void ReportDesignerTest::nextField(const QString& label) {
    dialogs_->windows.push_back([label](QDialog& w) {
        auto* select = qobject_cast<layout::TSelectField*>(&w);
        if (!select)
            return false;
        select->list()->setCurrentItem(select->list()->findItems(label, Qt::MatchExactly).value(0));
        return true;
    });
}

void ReportDesignerTest::designsAReportFromScratchAndPrintsItAsDesigned() {
    ReportSettings designed;
    QHash<QString, QRect> places;  // element text -> band rectangle as designed
    QString step;
    const bool saved = openDesigner(true, [&](TReportDesigner& d) {
        step = "new report";
        if (d.description() != "<new report>" || d.layoutCaption() != "Letter Size, Portrait")
            return false;
        d.findChild<QLineEdit*>("Description")->setText(QStringLiteral("Members by city"));
        // The page: one inch at the left, three quarters at the top; decorations.
        dialogs_->windows.push_back([this](QDialog& w) {
            auto& p = dynamic_cast<TReportProperties&>(w);
            p.margin(0)->setValue(1.0);
            p.margin(1)->setValue(0.75);
            p.tabs()->setCurrentIndex(1);
            p.band(Band::Header).borders[2]->setChecked(true);
            p.band(Band::Header).lineWidth->setValue(2);
            p.band(Band::Header).shadePercent->setValue(20);
            dialogs_->colors.push_back(QColor(0, 0, 160));
            p.band(Band::Header).shadeColor->click();
            p.band(Band::Detail).borders[2]->setChecked(true);
            saveShot(&p, "decorated");
            return true;
        });
        d.findChild<QPushButton*>("ChangeLayout")->click();
        // A larger default font for the texts to come.
        dialogs_->fonts.push_back(QFont(QStringLiteral("Arial"), 12));
        d.DefaultFontClick();

        // Sizes: header 33 -> 60, detail 33 -> 30, footer checked (20) -> 30, memo on.
        dragSizer(d.sizer(Band::Header), 27);
        dragSizer(d.sizer(Band::Detail), -3);
        d.useBox(Band::Footer)->click();
        dragSizer(d.sizer(Band::Footer), 10);
        d.useBox(Band::Memo)->click();
        for (QAction* a : d.memoMenu()->actions())
            if (a->text() == "Centered")
                a->trigger();

        TReportPanel& header = d.band(Band::Header);
        TReportPanel& detail = d.band(Band::Detail);
        TReportPanel& footer = d.band(Band::Footer);
        // Header: a title, a picture, the date and the page number.
        pickTool(d, "Text");
        auto* title = qobject_cast<layout::TGPLabel*>(drawOn(header, QRect(8, 10, 200, 28)));
        step = "title";
        if (!title || d.currentTool() != psPointing)
            return false;
        dialogs_->inputs.push_back(QStringLiteral("Members"));
        title->MenuAction("Text")->trigger();
        places["Members"] = title->geometry();
        pickTool(d, "ClipArt");
        step = "picture";
        if (!qobject_cast<layout::TGImage*>(drawOn(header, QRect(240, 4, 40, 40))))
            return false;
        step = "date";
        pickTool(d, "DateTime");
        if (!qobject_cast<layout::TGDateTimeLabel*>(drawOn(header, QRect(320, 10, 200, 24))))
            return false;
        step = "page number";
        pickTool(d, "PageNumber");
        auto* page = drawOn(header, QRect(620, 10, 60, 24));
        if (!qobject_cast<layout::TGPageNumberLabel*>(page))
            return false;
        // Detail: a rectangle, two fields (the second inside it), a line under both.
        pickTool(d, "Rectangle");
        drawOn(detail, QRect(196, 1, 160, 27));
        pickTool(d, "DatabaseField");
        auto* last = qobject_cast<layout::TGPDLabel*>(drawOn(detail, QRect(0, 4, 150, 22)));
        auto* city = qobject_cast<layout::TGPDLabel*>((pickTool(d, "DatabaseField"), drawOn(detail, QRect(200, 4, 150, 22))));
        step = "fields";
        if (!last || !city)
            return false;
        nextField(QStringLiteral("Last Name"));
        last->MenuAction("Field")->trigger();
        nextField(QStringLiteral("City"));
        city->MenuAction("Field")->trigger();
        step = "field values " + last->Caption() + " " + city->Caption();
        if (last->Caption() != "Avery" || city->Caption() != "Boston")
            return false;
        places["Avery"] = last->geometry();
        places["Boston"] = city->geometry();
        pickTool(d, "Line");
        drawOn(detail, QRect(0, 27, 400, 2));
        // Footer: a text and a symbol.
        pickTool(d, "Text");
        auto* foot = qobject_cast<layout::TGPLabel*>(drawOn(footer, QRect(10, 5, 120, 20)));
        dialogs_->inputs.push_back(QStringLiteral("Footnote"));
        foot->MenuAction("Text")->trigger();
        places["Footnote"] = foot->geometry();
        pickTool(d, "Symbol");
        step = "symbol";
        if (!qobject_cast<layout::TGSymbolLabel*>(drawOn(footer, QRect(300, 4, 30, 22))))
            return false;
        // One tool each band refuses: only a beep, nothing made.
        // (A click, taken or not, brings the selection tool back.)
        pickTool(d, "DatabaseField");
        const bool refused = !drawOn(header, QRect(400, 40, 60, 15)) && d.currentTool() == psPointing &&
                             (pickTool(d, "DatabaseField"), !drawOn(footer, QRect(400, 2, 60, 15)));
        pickTool(d, "ClipArt");
        const bool refusedToo = !drawOn(detail, QRect(500, 2, 40, 20));
        pickTool(d, "Select");
        step = QStringLiteral("refusals, %1 beeps").arg(beeps_);
        if (!refused || !refusedToo || beeps_ != 3)
            return false;
        designed = d.settings();
        d.tool("Next")->trigger();  // a record with a memo
        saveShot(&d, "filled");
        step = "save";
        d.findChild<QPushButton*>("Save")->click();
        return d.result() == QDialog::Accepted;
    });
    QVERIFY2(saved, qPrintable(step + ": " + dialogs_->texts().join(" / ")));
    QCOMPARE(dialogs_->texts(), QStringList());  // refusals beep without a message
    QCOMPARE(designed.headerHeight, 60);
    QCOMPARE(designed.detailHeight, 30);
    QCOMPARE(designed.footerHeight, 30);
    QVERIFY(designed.useMemo && designed.useFooter);
    QCOMPARE(designed.memoAlignment, 2);
    QCOMPARE(designed.leftMargin, 96);
    QCOMPARE(designed.topMargin, 72);
    QCOMPARE(designed.decoration(Band::Header),
             (BandDecoration{false, false, false, true, 2, 20, layout::ElementColor::rgb(0, 0, 160)}));

    // Stored: the row and its layout file.
    auto* grid = setup().findChild<QTableView*>("Reports");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("Members by city"));
    QVERIFY(QFile::exists(home_->file("sysdata/BIN00001.R")));

    // Opened again: the same report, unchanged by looking.
    const QByteArray file = home_->read("sysdata/BIN00001.R");
    const bool same = openDesigner(false, [&](TReportDesigner& d) {
        const bool ok = d.description() == "Members by city" && d.layoutCaption() == "Letter Size, Portrait" &&
                        d.settings() == designed && d.band(Band::Header).Elements().size() == 4 &&
                        d.band(Band::Detail).Elements().size() == 4 && d.band(Band::Footer).Elements().size() == 2 &&
                        d.useBox(Band::Memo)->isChecked() && d.places()[Band::Header].height == 60;
        d.findChild<QPushButton*>("Cancel")->click();
        return ok;
    });
    QVERIFY(same);
    QCOMPARE(dialogs_->texts(), QStringList());  // nothing changed, nothing asked
    QCOMPARE(home_->read("sysdata/BIN00001.R"), file);

    // Printed: each element where it was designed.
    const QString pdf = home_->file("members.pdf");
    dialogs_->prints.push_back([](PrintDialogRequest&) { return true; });
    dialogs_->files.push_back(pdf);
    dialogs_->windows.push_back([](QDialog& d) {
        auto& status = dynamic_cast<print::PrintDriverWindow&>(d);
        return QTest::qWaitFor([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; }, 60000);
    });
    setup().findChild<QPushButton*>("Print")->click();
    QString why;
    const auto words = pdfWords(pdf, &why);
    QVERIFY2(!words.empty(), qPrintable(why));
    auto find = [&words](const QString& text) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    };
    const double left = 1.0 + 0.125, top = 0.75, sectionTop = top + 60 * kPx, sectionBottom = 11 - 0.5 - 30 * kPx;
    struct Expected {
        const char* text;
        double bandTop;
    };
    const double detailPitch = 30 * kPx;
    const Expected expected[] = {{"Members", top},
                                 {"Avery", sectionTop},
                                 {"Boston", sectionTop},
                                 {"Footnote", sectionBottom}};
    for (const Expected& e : expected) {
        const PdfWord* w = find(QLatin1String(e.text));
        QVERIFY2(w, e.text);
        const QRect at = places[QLatin1String(e.text)];
        QVERIFY2(std::abs(w->xMin - (left + at.left() * kPx)) < 0.01, e.text);
        QVERIFY2(std::abs(w->yMin - (e.bandTop + at.top() * kPx)) < 0.01, e.text);
    }
    // The second record one detail band lower; its memo centred below it; the third
    // below the memo.
    const PdfWord* baker = find("Baker");
    QVERIFY(baker);
    QVERIFY(std::abs(baker->yMin - (sectionTop + detailPitch + places["Avery"].top() * kPx)) < 0.01);
    const PdfWord* memo = find("Newsletter");
    QVERIFY(memo);
    const double memoTop = sectionTop + 2 * detailPitch;
    QVERIFY(memo->yMin > memoTop && memo->yMin < memoTop + 10 / 60.0 + 0.01);
    QVERIFY2(std::abs((memo->xMin + memo->xMax) / 2 - (left + (8.5 - 0.5 - 0.125)) / 2) < 0.01,
             qPrintable(QString::number((memo->xMin + memo->xMax) / 2)));
    const PdfWord* cole = find("Cole");
    QVERIFY(cole);
    QVERIFY(cole->yMin > memo->yMax);
    QVERIFY(find("1"));  // the page number
}

void ReportDesignerTest::eachBandTakesItsToolsAndBeepsAtTheOthers() {
    struct Case {
        const char* tool;
        bool header, detail, footer;  // which bands take it
        const char* className;
    };
    const Case cases[] = {
        {"Text", true, true, true, "qorvel::layout::TGPLabel"},
        {"Line", true, true, true, "qorvel::layout::TGLineShape"},
        {"Symbol", true, true, true, "qorvel::layout::TGSymbolLabel"},
        {"Rectangle", true, true, true, "qorvel::layout::Trpshapes"},
        {"Ellipse", true, true, true, "qorvel::layout::Trpshapes"},
        {"RoundRectangle", true, true, true, "qorvel::layout::Trpshapes"},
        {"ClipArt", true, false, false, "qorvel::layout::TGImage"},
        {"DatabaseField", false, true, false, "qorvel::layout::TGPDLabel"},
        {"DateTime", true, false, false, "qorvel::layout::TGDateTimeLabel"},
        {"PageNumber", true, false, false, "qorvel::layout::TGPageNumberLabel"},
    };
    QStringList failures;
    openDesigner(true, [&](TReportDesigner& d) {
        d.useBox(Band::Footer)->click();
        for (const Case& c : cases) {
            const bool takes[] = {c.header, c.detail, c.footer};
            const Band bands[] = {Band::Header, Band::Detail, Band::Footer};
            for (int i = 0; i < 3; ++i) {
                const int before = beeps_;
                pickTool(d, c.tool);
                layout::TGGraphicControl* e = drawOn(d.band(bands[i]), QRect(4, 2, 10, 10));
                const QString where = QStringLiteral("%1 on band %2").arg(QLatin1String(c.tool)).arg(i);
                if (bool(e) != takes[i] || (beeps_ > before) == takes[i])
                    failures << where;
                // A click makes an element of at least 50 by 15 pixels (texts then grow to
                // their font, symbols fit their character).
                const bool grabbable = e && (e->size() == QSize(50, 15) || qobject_cast<layout::TGBaseLabel*>(e));
                if (e && (QLatin1String(e->metaObject()->className()) != QLatin1String(c.className) || !grabbable ||
                          d.currentTool() != psPointing))
                    failures << where + " made " + e->metaObject()->className() + " " +
                                    QString::number(e->width()) + "x" + QString::number(e->height());
                delete e;
                if (!e)
                    pickTool(d, "Select");
            }
        }
        // Shapes come in the shape of their tool.
        const struct {
            const char* tool;
            layout::TShapeType shape;
        } shapes[] = {{"Rectangle", layout::stRectangle}, {"Ellipse", layout::stEllipse},
                      {"RoundRectangle", layout::stRoundRect}};
        for (const auto& s : shapes) {
            pickTool(d, s.tool);
            auto* e = qobject_cast<layout::Trpshapes*>(drawOn(d.band(Band::Footer), QRect(0, 0, 40, 12)));
            if (!e || e->Shape() != s.shape)
                failures << QLatin1String(s.tool) + " shape";
        }
        // A mouse-down on an element of one band clears the selection of the others.
        pickTool(d, "Text");
        drawOn(d.band(Band::Header), QRect(0, 0, 60, 20));
        d.band(Band::Header).SelectAll();
        if (d.band(Band::Header).Selection().size() != 1)
            failures << "select all";
        layout::TGGraphicControl* inFooter = d.band(Band::Footer).Elements().front();
        QTest::mousePress(inFooter, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(inFooter, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        if (!d.band(Band::Header).Selection().isEmpty() || d.band(Band::Footer).Selection().size() != 1)
            failures << "selection of the other bands";
        return true;
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
    QCOMPARE(dialogs_->texts(), QStringList());
}

void ReportDesignerTest::sizersStopAtAFullPageAndPullElementsBackIn() {
    openDesigner(true, [&](TReportDesigner& d) {
        const int room = 1056 - 96;
        // Header 33 and detail 33 used: the detail band can take the rest, no more.
        dragSizer(d.sizer(Band::Detail), 2000);
        [&] { QCOMPARE(d.settings().detailHeight, room - 33); }();
        [&] { QCOMPARE(d.places()[Band::Detail].height, room - 33); }();
        // The page is full: a footer checked now gets nothing, and its sizer stays put.
        d.useBox(Band::Footer)->click();
        [&] { QCOMPARE(d.settings().footerHeight, 0); }();
        // Shrinking pulls an element left below the band back into it.
        pickTool(d, "Text");
        auto* low = drawOn(d.band(Band::Detail), QRect(500, 300, 100, 20));
        auto* right = drawOn((pickTool(d, "Text"), d.band(Band::Header)), QRect(680, 5, 10, 10));
        dragSizer(d.sizer(Band::Detail), -(room - 33 - 40));
        [&] { QCOMPARE(d.settings().detailHeight, 40); }();
        [&] { QCOMPARE(low->geometry(), QRect(500, 20, 100, 20)); }();
        // Narrower bands (wider margins) and the header's sizer pulls from the right.
        dialogs_->windows.push_back([](QDialog& w) {
            dynamic_cast<TReportProperties&>(w).margin(2)->setValue(2.5);
            return true;
        });
        d.findChild<QPushButton*>("ChangeLayout")->click();
        [&] { QCOMPARE(d.places().width, 816 - 48 - 240 - 24); }();
        dragSizer(d.sizer(Band::Header), 1);
        [&] { QCOMPARE(right->Left(), d.places().width - 50); }();
        // Not below 0.
        dragSizer(d.sizer(Band::Header), -500);
        [&] { QCOMPARE(d.settings().headerHeight, 0); }();
        [&] { QVERIFY(!d.band(Band::Header).isVisible()); }();
        return true;
    });
}

void ReportDesignerTest::useBoxesDropAndRestoreBands() {
    openDesigner(true, [&](TReportDesigner& d) {
        [&] {
            QVERIFY(d.useBox(Band::Header)->isChecked() && d.useBox(Band::Detail)->isChecked());
            QVERIFY(!d.useBox(Band::Memo)->isChecked() && !d.useBox(Band::Footer)->isChecked());
            QVERIFY(!d.sizer(Band::Footer)->isEnabled());
            QVERIFY(!d.memoProperties()->isVisible());
            QCOMPARE(d.places()[Band::Memo].height, 0);
        }();
        d.useBox(Band::Footer)->click();
        d.useBox(Band::Memo)->click();
        [&] {
            QCOMPARE(d.settings().footerHeight, 20);
            QVERIFY(d.sizer(Band::Footer)->isEnabled());
            QVERIFY(d.memoProperties()->isVisible());
            QCOMPARE(d.places()[Band::Memo].height, 33);
        }();
        d.useBox(Band::Header)->click();
        [&] {
            QCOMPARE(d.settings().headerHeight, 0);
            QVERIFY(!d.settings().useHeader);
            QCOMPARE(d.places()[Band::Detail].captionTop, kRulerHeight + kCaptionHeight + kSizerHeight);
        }();
        return true;
    });
}

void ReportDesignerTest::saveChecksTheBands() {
    // An element 8 pixels past the band's edge is kept, one 12 pixels past is dropped;
    // a band dragged to nothing is no longer used.
    openDesigner(true, [&](TReportDesigner& d) {
        TReportPanel& header = d.band(Band::Header);
        pickTool(d, "Text");
        auto* near = drawOn(header, QRect(10, 2, 60, 20));
        pickTool(d, "Text");
        auto* far = drawOn(header, QRect(100, 2, 60, 20));
        near->SetTop(33 + 8);
        far->SetTop(33 + 12);
        dragSizer(d.sizer(Band::Detail), -40);
        d.findChild<QPushButton*>("Save")->click();
        return true;
    });
    QCOMPARE(dialogs_->texts(), QStringList());
    ReportBands stored;
    QVERIFY(stored.load(home_->file("sysdata/BIN00001.R")).ok());
    QCOMPARE(stored.header().Elements().size(), qsizetype(1));
    QCOMPARE(stored.header().Elements().front()->Top(), 41);
    QVERIFY(!stored.settings.useDetail);
    QCOMPARE(stored.settings.detailHeight, 0);

    // With no band left the designer says so and stays open.
    bool stayed = false;
    openDesigner(false, [&](TReportDesigner& d) {
        d.useBox(Band::Header)->click();
        pickTool(d, "Text");
        d.findChild<QPushButton*>("Save")->click();
        stayed = d.isVisible() && d.result() != QDialog::Accepted;
        dialogs_->answers.push_back(true);
        d.findChild<QPushButton*>("Cancel")->click();
        return true;
    });
    QVERIFY(stayed);
    QCOMPARE(dialogs_->texts().value(0), TReportDesigner::kNoBands);
    QCOMPARE(dialogs_->texts().value(1), QStringLiteral("Drop the changes made to this report?"));
}

void ReportDesignerTest::memoPropertiesDefaultFontAndRecordButtons() {
    openDesigner(true, [&](TReportDesigner& d) {
        [&] { QCOMPARE(d.defaultFontButton()->text(), QStringLiteral("Default Font: Arial, 10 pt ")); }();
        QFont bold(QStringLiteral("Times New Roman"), 14);
        bold.setBold(true);
        bold.setItalic(true);
        dialogs_->fonts.push_back(bold);
        d.defaultFontButton()->click();
        [&] {
            QCOMPARE(d.defaultFontButton()->text(), QStringLiteral("Default Font: Times New Roman, 14 pt , bold, italic"));
            QCOMPARE(d.band(Band::Footer).Font.size(), 14);
            QVERIFY(d.band(Band::Detail).Font.bold());
        }();
        pickTool(d, "Text");
        auto* text = qobject_cast<layout::TGPLabel*>(drawOn(d.band(Band::Header), QRect(0, 0, 100, 20)));
        [&] { QCOMPARE(text->Font().name(), QStringLiteral("Times New Roman")); }();

        // The memo band: its font and alignment, checked in its menu.
        d.useBox(Band::Memo)->click();
        dialogs_->fonts.push_back(QFont(QStringLiteral("Courier New"), 9));
        d.MemoFontClick();
        QMap<QString, QAction*> items;
        for (QAction* a : d.memoMenu()->actions())
            items[a->text()] = a;
        [&] {
            QCOMPARE(items.keys(), QStringList({"Centered", "Font", "Left Aligned", "Right Aligned"}));
            QCOMPARE(d.settings().memoFontName, QStringLiteral("Courier New"));
            QCOMPARE(d.settings().memoFontSize, 9);
            QCOMPARE(d.memoDisplay()->font().family(), QStringLiteral("Courier New"));
            QVERIFY(items["Left Aligned"]->isChecked());
        }();
        const struct {
            const char* item;
            int alignment;
            Qt::Alignment shown;
        } aligns[] = {{"Right Aligned", 1, Qt::AlignRight}, {"Centered", 2, Qt::AlignHCenter},
                      {"Left Aligned", 0, Qt::AlignLeft}};
        for (const auto& a : aligns) {
            items[a.item]->trigger();
            [&] {
                QCOMPARE(d.settings().memoAlignment, a.alignment);
                QVERIFY(items[a.item]->isChecked());
                QCOMPARE(int(d.memoDisplay()->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask),
                         int(a.shown));
            }();
        }

        // The record buttons move the table; the detail band and the memo follow.
        pickTool(d, "DatabaseField");
        auto* field = qobject_cast<layout::TGPDLabel*>(drawOn(d.band(Band::Detail), QRect(0, 0, 150, 20)));
        nextField(QStringLiteral("Last Name"));
        field->MenuAction("Field")->trigger();
        const struct {
            const char* button;
            const char* name;
            const char* memo;
        } moves[] = {{"Next", "Baker", "Newsletter"}, {"Last", "Cole", ""}, {"Prior", "Baker", "Newsletter"},
                     {"First", "Avery", ""}};
        for (const auto& m : moves) {
            d.tool(m.button)->trigger();
            [&] {
                QCOMPARE(field->Caption(), QLatin1String(m.name));
                QCOMPARE(d.memoDisplay()->toPlainText(), QLatin1String(m.memo));
            }();
        }
        // Field names instead of values, and back.
        d.tool("ShowFieldNames")->trigger();
        [&] { QCOMPARE(field->Caption(), QStringLiteral("[Last Name]")); }();
        d.tool("ShowFieldNames")->trigger();
        [&] { QCOMPARE(field->Caption(), QStringLiteral("Avery")); }();
        // Grid and snap on all three bands.
        d.tool("ShowGrid")->trigger();
        d.tool("SnapToGrid")->trigger();
        [&] {
            for (TReportPanel* b : d.bands())
                QVERIFY(b->ShowGrid() && b->SnapToGrid());
        }();
        return true;
    });
}

void ReportDesignerTest::theLayoutDialog() {
    ReportSettings s = ReportSettings::newReport();
    ApplyPage(s, {true, true, {1, 1.5, 2, 0.75}});
    s.decoration(Band::Footer) = {true, true, true, true, 3, 60, layout::ElementColor::rgb(0, 128, 0)};
    TReportProperties p(s);
    p.show();
    QCOMPARE(p.windowTitle(), QStringLiteral("Report Layout"));
    QVERIFY(p.a4()->isChecked() && p.landscape()->isChecked());
    QCOMPARE(p.margin(1)->value(), 1.5);
    QCOMPARE(p.caption(), QStringLiteral("A4 Size, Landscape"));
    QVERIFY(p.band(Band::Footer).borders[3]->isChecked());
    QCOMPARE(p.band(Band::Footer).shadePercent->value(), 60);
    QCOMPARE(p.settings(), s);  // showing changes nothing
    // The preview: the page at 20 pixels to the inch, the margins inside it.
    QCOMPARE(p.preview()->printableRect().left() - 4, int(96 / 4.8) - 1);
    QCOMPARE(p.preview()->printableRect().top() - 4, int(144 / 4.8) - 1);
    // Clicking a band's picture opens its tab, the page opens "Page".
    const QStringList tabs = {"Page", "Header", "Detail", "Memo", "Footer"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(p.tabs()->tabText(i), tabs[i]);
    for (Band b : {Band::Memo, Band::Header, Band::Footer}) {
        QTest::mouseClick(p.preview(), Qt::LeftButton, Qt::NoModifier, p.preview()->bandRect(b).center());
        QCOMPARE(p.tabs()->currentIndex(), int(b) + 1);
    }
    QTest::mouseClick(p.preview(), Qt::LeftButton, Qt::NoModifier, p.preview()->printableRect().topLeft() + QPoint(1, 1));
    QCOMPARE(p.tabs()->currentIndex(), 0);
    // Band controls go into the copy as they change; the shade colour by its dialog.
    p.band(Band::Detail).borders[1]->setChecked(true);
    p.band(Band::Detail).lineWidth->setValue(3);
    dialogs_->colors.push_back(QColor(0, 0, 160));
    p.band(Band::Detail).shadeColor->click();
    QCOMPARE(p.settings().decoration(Band::Detail),
             (BandDecoration{true, false, false, false, 3, 0, layout::ElementColor::rgb(0, 0, 160)}));
    p.letter()->setChecked(true);
    QCOMPARE(p.caption(), QStringLiteral("Letter Size, Landscape"));
    QCOMPARE(p.settings().pageWidth, 1056);
    saveShot(&p);
    // "Defaults" and Save: Letter portrait, no decorations.
    p.findChild<QPushButton*>("Defaults")->click();
    QCOMPARE(p.caption(), QStringLiteral("Letter Size, Portrait"));
    QVERIFY(p.portrait()->isChecked() && p.letter()->isChecked());
    for (Band b : {Band::Header, Band::Detail, Band::Memo, Band::Footer})
        QCOMPARE(p.settings().decoration(b), BandDecoration{});
    QCOMPARE(p.margin(0)->value(), 0.5);

    // In the designer: Save takes the settings and caption back, Cancel does not.
    openDesigner(true, [&](TReportDesigner& d) {
        dialogs_->windows.push_back([](QDialog& w) {
            dynamic_cast<TReportProperties&>(w).landscape()->setChecked(true);
            return false;
        });
        d.findChild<QPushButton*>("ChangeLayout")->click();
        [&] { QCOMPARE(d.layoutCaption(), QStringLiteral("Letter Size, Portrait")); }();
        dialogs_->windows.push_back([](QDialog& w) {
            dynamic_cast<TReportProperties&>(w).landscape()->setChecked(true);
            return true;
        });
        d.findChild<QPushButton*>("ChangeLayout")->click();
        [&] {
            QCOMPARE(d.layoutCaption(), QStringLiteral("Letter Size, Landscape"));
            QCOMPARE(d.places().width, 1056 - 96 - 24);
            QCOMPARE(d.ruler()->width(), d.places().width);
        }();
        return true;
    });
}

void ReportDesignerTest::aLayoutFileThatCannotBeReadIsNotOpened() {
    // A report whose layout file is gone opens with empty bands.
    openDesigner(true, [&](TReportDesigner& d) {
        pickTool(d, "Text");
        drawOn(d.band(Band::Header), QRect(0, 0, 60, 20));
        d.findChild<QPushButton*>("Save")->click();
        return true;
    });
    QVERIFY(QFile::remove(home_->file("sysdata/BIN00001.R")));
    bool empty = false;
    openDesigner(false, [&](TReportDesigner& d) {
        empty = d.band(Band::Header).Elements().isEmpty() && d.settings().pageWidth == 816;
        d.findChild<QPushButton*>("Cancel")->click();
        return true;
    });
    QVERIFY(empty);
    QCOMPARE(dialogs_->texts(), QStringList());

    // A damaged one is not opened, and stays as it is.
    for (const QByteArray& junk : {QByteArray("not a layout"), QByteArray("\x01TPF0\x08TGNoSuch\x00\x00\x00", 17)}) {
        home_->write("sysdata/BIN00001.R", junk);
        dialogs_->shown.clear();
        bool opened = openDesigner(false, [](TReportDesigner&) { return true; });
        QVERIFY(!opened);
        QCOMPARE(dialogs_->shown.size(), size_t(1));
        QVERIFY2(dialogs_->lastText().startsWith("The report \"Members by city\" cannot be changed") ||
                     dialogs_->lastText().startsWith("The report \"<new report>\" cannot be changed"),
                 qPrintable(dialogs_->lastText()));
        QCOMPARE(home_->read("sysdata/BIN00001.R"), junk);
    }
}

void ReportDesignerTest::cancelAsksBeforeDroppingChanges() {
    struct Case {
        const char* what;
        std::function<void(TReportDesigner&)> change;
        bool answer;
        bool closed;
    };
    const Case cases[] = {
        {"nothing changed", [](TReportDesigner&) {}, false, true},
        {"a new element, kept", [this](TReportDesigner& d) {
             pickTool(d, "Line");
             drawOn(d.band(Band::Detail), QRect(0, 0, 60, 4));
         }, false, false},
        {"a band dropped", [](TReportDesigner& d) { d.useBox(Band::Header)->click(); }, true, true},
        {"the description", [](TReportDesigner& d) { d.setDescription("Other"); }, true, true},
    };
    for (const Case& c : cases) {
        dialogs_->shown.clear();
        bool closed = false;
        openDesigner(true, [&](TReportDesigner& d) {
            c.change(d);
            dialogs_->answers.push_back(c.answer);
            d.findChild<QPushButton*>("Cancel")->click();
            closed = d.result() == QDialog::Rejected && !d.isVisible();
            dialogs_->answers.clear();
            return true;
        });
        QVERIFY2(closed == c.closed, c.what);
        QVERIFY2(dialogs_->texts().contains("Drop the changes made to this report?") == (QString(c.what) != "nothing changed"),
                 c.what);
        QVERIFY2(!QFile::exists(home_->file("sysdata/BIN00001.R")), c.what);
    }
}

void ReportDesignerTest::contextHelp() {
    openDesigner(true, [&](TReportDesigner& d) {
        d.useBox(Band::Memo)->click();
        [&] { QVERIFY2(withoutWhatsThis(&d).isEmpty(), qPrintable(withoutWhatsThis(&d).join(", "))); }();
        [&] { QCOMPARE(topicOpenedBy([&] { helpButtonOf(&d)->click(); }), TReportDesigner::kHelpTopic); }();
        TReportProperties p(d.settings(), &d);
        p.show();
        [&] { QVERIFY2(withoutWhatsThis(&p).isEmpty(), qPrintable(withoutWhatsThis(&p).join(", "))); }();
        [&] { QCOMPARE(topicOpenedBy([&] { helpButtonOf(&p)->click(); }), TReportProperties::kHelpTopic); }();
        [&] {
            QVERIFY(helpTopicExists(TReportDesigner::kHelpTopic));
            QVERIFY(helpTopicExists(TReportProperties::kHelpTopic));
        }();
        return true;
    });
}

QTEST_MAIN(ReportDesignerTest)
#include "report_designer_test.moc"
