// The label design screen driven as a user drives it: a new label designed from
// scratch with the mouse and the keys (every tool, a font, moving and resizing with
// snap, the records, zoom), saved, reopened and found the same; Save staying hidden
// until a change; the POSTNET width rule on a 2.5-inch label; the art of a catalogue
// stock; a layout file that cannot be read; and the label printed through the labels
// driver to PDF, each element where the screen had it.
#include "data/dataset.h"
#include "data/profile_file.h"
#include "labels/label_art.h"
#include "labels/label_definitions.h"
#include "labels/label_design_texts.h"
#include "layout/design_screen_parts.h"
#include "labels/label_edit.h"
#include "labels/label_printer.h"
#include "labels/label_setup_screen.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/dataset_record_source.h"
#include "layout/design_tool_bar.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/label_panel.h"
#include "layout/load_image_dialog.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/multi_line_text_dialog.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/select_field_dialog.h"
#include "layout/selection_frame.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"
#include "layout/symbol_selector_dialog.h"
#include "layout/zoom_control.h"

#include "context_help.h"
#include "label_window_fixture.h"
#include "pdf_compare.h"
#include "shots.h"
#include "surface_mouse.h"
#include "whats_this.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace qorvel;
using namespace qorvel::labels;
using namespace qorvel::layout;

namespace {

QToolButton* toolButton(TLabelDesignScreen& s, const char* name) { return s.toolBar()->button(QLatin1String(name)); }

// A key pressed in the window, as the user does once the window has come back to
// the front (each element's dialog took it away).
void press(TLabelDesignScreen& s, const QKeySequence& key) {
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QTest::keySequence(&s, key);
}

// A tool picked by clicking its button or by its key, then a box dragged on the label.
struct Stroke {
    const char* button;
    QKeySequence key;  // empty: the button is clicked
    QRect box;
    const char* kind;  // the class of the element it makes
};

// The label every test here designs: 4 x 3.333 in (Avery 5164), one of each element.
const Stroke kStrokes[] = {
    {"DrawAddressButton", QKeySequence(Qt::Key_A), QRect(20, 14, 220, 76), "TGDMultiLineAddressLabel"},
    {"DrawLabelButton", QKeySequence(Qt::Key_T), QRect(260, 14, 110, 20), "TGPLabel"},
    {"DrawMLTextButton", {}, QRect(260, 50, 110, 40), "TGMultiLineLabel"},
    {"DrawCounterbutton", QKeySequence(Qt::Key_N), QRect(24, 112, 60, 20), "TGCounterLabel"},
    {"DrawSymbolButton", QKeySequence(Qt::Key_Y), QRect(100, 108, 30, 30), "TGSymbolLabel"},
    {"DrawRectanglebutton", QKeySequence(Qt::Key_R), QRect(150, 110, 50, 30), "TGLabelShapes"},
    {"DrawEllipseButton", {}, QRect(212, 110, 50, 30), "TGLabelShapes"},
    {"DrawRoundrectbutton", QKeySequence(Qt::Key_O), QRect(274, 110, 50, 30), "TGLabelShapes"},
    {"DrawLinebutton", QKeySequence(Qt::Key_L), QRect(344, 110, 20, 60), "TGLineShape"},
    {"DrawImageButton", QKeySequence(Qt::Key_I), QRect(24, 156, 56, 48), "TGImage"},
    {"DrawFieldButton", QKeySequence(Qt::Key_F), QRect(100, 156, 120, 20), "TGPDLabel"},
    {"DrawMemoFieldButton", QKeySequence(Qt::SHIFT | Qt::Key_M), QRect(240, 190, 120, 40), "TGDMultiLineLabel"},
    {"DrawPostNetBarCodeButton", {}, QRect(24, 270, 270, 20), "TGPostNetBarCode"},
    {"DrawIMBarCodeButton", QKeySequence(Qt::SHIFT | Qt::Key_B), QRect(24, 296, 290, 14), "TGIMBarCode"},
};

// Each element's box at zoom 1.
QList<QRect> boxesOf(const TGLabelPanel& surface) {
    QList<QRect> boxes;
    for (TGGraphicControl* e : surface.Elements())
        boxes << e->BoundsRect();
    return boxes;
}

QStringList classesOf(const TGLabelPanel& surface) {
    QStringList classes;
    for (TGGraphicControl* e : surface.Elements())
        classes << QString::fromLatin1(e->metaObject()->className()).section(QLatin1String("::"), -1);
    return classes;
}

template <typename T>
T* firstOf(const TGLabelPanel& surface) {
    for (TGGraphicControl* e : surface.Elements())
        if (auto* t = qobject_cast<T*>(e))
            return t;
    return nullptr;
}

// The smallest rectangle holding the pixels darker than mid-grey inside `area`.
QRect inkIn(const QImage& image, const QRect& area) {
    QRect ink;
    const QRect a = area.intersected(image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

class LabelDesignTest : public QObject {
    Q_OBJECT

    // New, then every element drawn on a 4 x 3.333 in label; the checks of each step
    // fail the test. Ends with the label as designed, still open.
    static void designEveryElement(Fixture& f, TLabelDesignScreen& s) {
        TGLabelPanel& surface = s.surface();
        Mouse mouse(&surface);
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));

        // A new label: the 5160 sheet, an address block 5 pixels in from every edge,
        // selected, and the message about it.
        QCOMPARE(f.dialogs.lastText(), kNewLabelMessage);
        QCOMPARE(s.templateType(), QStringLiteral("Avery 5160  Address"));
        QCOMPARE(surface.size(), QSize(252, 96));
        QCOMPARE(boxesOf(surface), QList<QRect>({QRect(5, 5, 242, 86)}));
        QCOMPARE(surface.Selection().size(), 1);
        QVERIFY(s.saveVisible());
        saveShot(&s, QStringLiteral("new"));

        // The 5160 label is too narrow for a barcode.
        QTest::mouseClick(toolButton(s, "DrawPostNetBarCodeButton"), Qt::LeftButton);
        QCOMPARE(f.dialogs.lastText(), kPostNetTooNarrow);
        QCOMPARE(surface.PanelState(), psPointing);
        QVERIFY(toolButton(s, "Pointerbutton")->isChecked());

        // Delete goes to the surface: an empty label.
        surface.Frame()->setFocus();
        QTest::keyClick(&s, Qt::Key_Delete);
        QVERIFY(surface.Elements().isEmpty());

        f.changeLayoutTo(s, QStringLiteral("Avery 5164  Shipping"));
        QCOMPARE(s.templateType(), QStringLiteral("Avery 5164  Shipping"));
        QCOMPARE(surface.size(), QSize(384, 320));
        QCOMPARE(s.definition().labelWidth, 4.0f);
        saveShot(&s, QStringLiteral("empty"));

        // A description longer than the box takes: 60 typed, 50 kept.
        Fixture::typeDescription(s, QString(70, QLatin1Char('D')));
        QCOMPARE(s.descriptionEdit()->text().size(), kDescriptionTyped);
        QCOMPARE(s.definition().description, QString(50, QLatin1Char('D')));

        // The default font, kept in the settings file.
        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPointSize(12);
        chosen.setBold(true);
        f.dialogs.fonts.push_back(chosen);
        QTest::mouseClick(s.button("DefaultFontbutton"), Qt::LeftButton);
        QCOMPARE(s.button("DefaultFontbutton")->text(), QStringLiteral("Default Font: Liberation Serif, 12 pt , bold"));
        const ProfileFile settings(f.home.settingsPath());
        QCOMPARE(settings.readString("Label", "DefaultFontName"), QStringLiteral("Liberation Serif"));
        QCOMPARE(settings.readInteger("Label", "DefaultFontSize", 0), 12);
        QCOMPARE(settings.readBool("Label", "DefaultFontBold", false), true);

        // Back on the label (keys typed into the description stay there).
        mouse.click(QPoint(380, 316));
        QVERIFY(!s.descriptionEdit()->hasFocus());

        // Every tool, by its button or its key; each element's dialog answered.
        f.dialogs.inputs.push_back(QStringLiteral("Hello"));
        f.dialogs.windows.push_back([](QDialog& w) {  // the multi-line text
            static_cast<TMultiLineTextEditor&>(w).editor()->setPlainText(QStringLiteral("Line one\nLine two"));
            return true;
        });
        f.dialogs.windows.push_back([](QDialog& w) {  // the symbol
            static_cast<TSymbolSelector&>(w).selectCode(0x4A);
            return true;
        });
        f.dialogs.windows.push_back([](QDialog& w) {  // the field
            QListWidget* list = static_cast<TSelectField&>(w).list();
            list->setCurrentItem(list->findItems(QStringLiteral("City"), Qt::MatchExactly).value(0));
            return true;
        });
        for (const Stroke& stroke : kStrokes) {
            const QString what = QLatin1String(stroke.button);
            if (stroke.key.isEmpty())
                QTest::mouseClick(toolButton(s, stroke.button), Qt::LeftButton);
            else
                press(s, stroke.key);
            QVERIFY2(toolButton(s, stroke.button)->isChecked(), qPrintable(what));
            QVERIFY2(surface.PanelState() != psPointing, qPrintable(what));
            const qsizetype before = surface.Elements().size();
            mouse.drag(stroke.box.topLeft(), stroke.box.bottomRight() + QPoint(1, 1));
            QCOMPARE(surface.Elements().size(), before + 1);
            TGGraphicControl* made = surface.Elements().last();
            QVERIFY2(QLatin1String(made->metaObject()->className()).endsWith(QLatin1String(stroke.kind)),
                     qPrintable(what));
            QCOMPARE(made->Left(), stroke.box.left());
            QCOMPARE(made->Top(), stroke.box.top());
            // Back to the selection tool after each element.
            QCOMPARE(surface.PanelState(), psPointing);
            QVERIFY2(toolButton(s, "Pointerbutton")->isChecked(), qPrintable(what));
        }
        QCOMPARE(firstOf<TGPLabel>(surface)->Caption(), QStringLiteral("Hello"));
        QCOMPARE(firstOf<TGPLabel>(surface)->Font().name(), QStringLiteral("Liberation Serif"));
        QCOMPARE(firstOf<TGPLabel>(surface)->Font().size(), 12);
        QCOMPARE(firstOf<TGMultiLineLabel>(surface)->Items(), QStringList({"Line one", "Line two"}));
        QCOMPARE(firstOf<TGSymbolLabel>(surface)->Caption(), QStringLiteral("J"));
        QCOMPARE(firstOf<TGPDLabel>(surface)->DataFieldName(), QStringLiteral("CITY"));

        // The dialogs of the elements whose tools open none: a picture for the clip
        // art, the counter's and the address block's settings as they are.
        QImage logo(56, 48, QImage::Format_RGB32);
        logo.fill(QColor(40, 40, 120));
        QVERIFY(logo.save(f.home.file("logo.bmp")));
        f.dialogs.windows.push_back([&f](QDialog& w) {
            auto& load = static_cast<TLoadImageDialog&>(w);
            load.setDirectory(f.home.path());
            return load.chooseFile(QStringLiteral("logo.bmp"));
        });
        firstOf<TGImage>(surface)->LoadImageCommand();
        QVERIFY(!firstOf<TGImage>(surface)->Picture().isNull());
        f.dialogs.windows.push_back([](QDialog&) { return true; });
        firstOf<TGCounterLabel>(surface)->CounterSettingsCommand();
        f.dialogs.windows.push_back([](QDialog&) { return true; });
        firstOf<TGDMultiLineAddressLabel>(surface)->AddressLayoutCommand();

        // Move and resize the address block with snap to grid (4 pixels).
        QTest::mouseClick(toolButton(s, "ShowGrid"), Qt::LeftButton);
        press(s, QKeySequence(Qt::SHIFT | Qt::Key_G));
        QVERIFY(surface.ShowGrid());
        QVERIFY(surface.SnapToGrid());
        auto* address = firstOf<TGDMultiLineAddressLabel>(surface);
        const QRect start = address->BoundsRect();
        mouse.drag(start.center(), start.center() + QPoint(7, 5));
        QCOMPARE(address->BoundsRect().topLeft(), QPoint(24, 16));  // 27 and 19 snap down
        QCoreApplication::processEvents();
        QCOMPARE(s.coordinateLeft(), QStringLiteral("Left: 0.25"));
        QCOMPARE(s.coordinateTop(), QStringLiteral("Top: 0.17"));
        // The bottom-right handle: the new right and bottom edges snap down too.
        const QSize fitted = address->BoundsRect().size();
        const QSize resized((24 + fitted.width() - 19) / 4 * 4 - 24, (16 + fitted.height() + 9) / 4 * 4 - 16);
        const QPoint corner = surface.Frame()->geometry().bottomRight();
        mouse.move(corner, 20);
        mouse.drag(corner, corner + QPoint(-19, 9));
        QCOMPARE(address->BoundsRect().size(), resized);
        QCoreApplication::processEvents();
        QCOMPARE(s.selectionSize(), selectionCaption(resized, 1.0f));
        QTest::mouseClick(toolButton(s, "ShowGrid"), Qt::LeftButton);

        // The pointer's place in inches, also when zoomed.
        surface.Frame()->ClearSelection();
        mouse.move(QPoint(96, 48));
        QCOMPARE(s.coordinateLeft(), QStringLiteral("Left: 1.00"));
        QCOMPARE(s.coordinateTop(), QStringLiteral("Top: 0.50"));
    }

private slots:
    void designALabelFromScratchSaveAndReopen() {
        Fixture f(8);  // eight different names
        TLabelSetupScreen window(f.borrowed());
        window.show();
        QList<QRect> designed;
        QStringList kinds;
        f.scriptDesign([&](TLabelDesignScreen& s) {
            designEveryElement(f, s);
            if (QTest::currentTestFailed())
                return;
            TGLabelPanel& surface = s.surface();

            // The records: data elements show the current record, counters count.
            auto* address = firstOf<TGDMultiLineAddressLabel>(surface);
            auto* counter = firstOf<TGCounterLabel>(surface);
            QCOMPARE(address->Lines().value(0).trimmed(), QStringLiteral("Pat Adams"));
            const int startNumber = counter->CurrentValue();
            QTest::mouseClick(s.button("RecordNext"), Qt::LeftButton);
            QCOMPARE(address->Lines().value(0).trimmed(), QStringLiteral("Pat Baker"));
            QCOMPARE(counter->CurrentValue(), startNumber + 1);
            QTest::mouseClick(s.button("RecordLast"), Qt::LeftButton);
            QTest::mouseClick(s.button("RecordPrev"), Qt::LeftButton);
            QCOMPARE(counter->CurrentValue(), startNumber + 3);  // stepping back also counts on
            QTest::mouseClick(s.button("RecordFirst"), Qt::LeftButton);
            QCOMPARE(address->Lines().value(0).trimmed(), QStringLiteral("Pat Adams"));
            QCOMPARE(counter->CurrentValue(), startNumber);
            // Field names instead of values, and back.
            QTest::mouseClick(toolButton(s, "ShowFieldNamesButton"), Qt::LeftButton);
            QVERIFY(!surface.DisplayDataValues());
            QCOMPARE(firstOf<TGPDLabel>(surface)->Caption(), QStringLiteral("[City]"));
            QTest::mouseClick(toolButton(s, "ShowFieldNamesButton"), Qt::LeftButton);
            QCOMPARE(firstOf<TGPDLabel>(surface)->Caption(), QStringLiteral("Albany"));
            saveShot(&s, QStringLiteral("100"));

            designed = boxesOf(surface);
            kinds = classesOf(surface);
        });
        window.button("New")->click();
        QVERIFY(!QTest::currentTestFailed());

        // Saved: the definition and its layout.
        QCOMPARE(window.definition().description, QString(50, QLatin1Char('D')));
        QCOMPARE(window.detail("Sheet Name"), QStringLiteral("Avery 5164  Shipping"));
        const QString layoutFile = f.home.file("sysdata/" + window.definition().layoutFile);
        QVERIFY(QFile::exists(layoutFile));

        // Reopened: the same layout; Save stays hidden until something changes, and
        // Cancel writes nothing.
        QFile file(layoutFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        bool savedHidden = false, shownAfterChange = false;
        QList<QRect> reopened;
        QStringList reopenedKinds;
        f.scriptDesign(
            [&](TLabelDesignScreen& s) {
                reopened = boxesOf(s.surface());
                reopenedKinds = classesOf(s.surface());
                savedHidden = !s.saveVisible();
                TGLabelPanel& surface = s.surface();
                QApplication::setActiveWindow(&s);
                QVERIFY(QTest::qWaitForWindowActive(&s));
                // Zoom: five steps each way reach 50 % and 150 %, a sixth does nothing.
                for (int i = 0; i < 6; ++i)
                    QTest::mouseClick(s.zoomControl()->downButton(), Qt::LeftButton);
                QCOMPARE(surface.Scale(), 0.49999991f);
                QCOMPARE(s.zoomControl()->caption(), QStringLiteral("50%"));
                for (int i = 0; i < 5; ++i)
                    QTest::mouseClick(s.zoomControl()->upButton(), Qt::LeftButton);
                QCOMPARE(s.zoomControl()->caption(), QStringLiteral("100%"));
                // The keypad's plus key, on release.
                for (int i = 0; i < 6; ++i) {
                    QTest::keyPress(&s, Qt::Key_Plus, Qt::KeypadModifier);
                    QCOMPARE(surface.Scale() < 1.01f, i == 0);
                    QTest::keyRelease(&s, Qt::Key_Plus, Qt::KeypadModifier);
                }
                QCOMPARE(s.zoomControl()->caption(), QStringLiteral("150%"));
                QCOMPARE(surface.width(), 576);
                // At 150 % the label does not fit: End and Home scroll it.
                QScrollBar* bar = s.designArea()->verticalScrollBar();
                QVERIFY(bar->maximum() > 0);
                surface.Frame()->setFocus();
                QTest::keyClick(&s, Qt::Key_End);
                QCOMPARE(bar->value(), bar->maximum());
                QTest::keyClick(&s, Qt::Key_Home);
                QCOMPARE(bar->value(), 0);
                QTest::keyClick(&s, Qt::Key_PageDown);
                QVERIFY(bar->value() > 0);
                QTest::keyClick(&s, Qt::Key_Home);
                QMouseEvent moved(QEvent::MouseMove, QPointF(144, 72), surface.mapToGlobal(QPointF(144, 72)), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(&surface, &moved);
                QCOMPARE(s.coordinateLeft(), QStringLiteral("Left: 1.00"));
                // Tall enough for the whole label at 150 %, address block to barcode.
                s.resize(s.width(), 800);
                QCoreApplication::processEvents();
                saveShot(&s, QStringLiteral("150"));
                savedHidden = savedHidden && !s.saveVisible();  // zooming is no change
                // A nudge with the arrow key is a change.
                surface.Frame()->ClearSelection();
                Mouse(&surface).click(surface.Elements().first()->geometry().center());
                QTest::keyClick(surface.Frame(), Qt::Key_Right);
                shownAfterChange = s.saveVisible();
            },
            false);
        window.button("Modify")->click();
        QCOMPARE(reopenedKinds, kinds);
        QCOMPARE(reopened, designed);
        QVERIFY(savedHidden);
        QVERIFY(shownAfterChange);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(f.list.dataset().recNo(), uint32_t(1));
    }

    // Each barcode needs its width of label: POSTNET 2.85 inches, the Intelligent Mail
    // barcode (2.93 inches of bars) 3 inches.
    void barcodeToolsNeedTheirWidthOfLabel() {
        const struct {
            const char* width;
            const char* refusedTool;
            const QString* message;
            const char* allowedTool;  // nullptr: none
        } cases[] = {
            {"2.500", "DrawPostNetBarCodeButton", &kPostNetTooNarrow, nullptr},
            {"2.500", "DrawIMBarCodeButton", &kIMbTooNarrow, nullptr},
            {"2.900", "DrawIMBarCodeButton", &kIMbTooNarrow, "DrawPostNetBarCodeButton"},
        };
        for (const auto& c : cases) {
            Fixture f;
            TLabelSetupScreen window(f.borrowed());
            window.show();
            f.scriptDesign([&f, &c](TLabelDesignScreen& s) {
                // By hand, that wide: the barcode tool is refused.
                f.dialogs.windows.push_front([&c](QDialog& w) {
                    auto& edit = static_cast<TLabelEdit&>(w);
                    edit.lengthEdit("LabelWidth")->setText(QLatin1String(c.width));
                    return true;
                });
                f.dialogs.windows.push_front([](QDialog& w) {
                    static_cast<TChooseLabelLayout&>(w).manualButton()->setChecked(true);
                    return true;
                });
                s.button("ChangeLayoutButton")->click();
                QCOMPARE(s.templateType(), QStringLiteral("User Defined Label Layout"));
                QCOMPARE(s.surface().width(), qRound(QByteArray(c.width).toDouble() * 96));
                QTest::mouseClick(toolButton(s, c.refusedTool), Qt::LeftButton);
                QCOMPARE(f.dialogs.lastText(), *c.message);
                QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("Information"));
                QVERIFY(toolButton(s, "Pointerbutton")->isChecked());
                QCOMPARE(s.surface().PanelState(), psPointing);
                if (c.allowedTool) {
                    const size_t shown = f.dialogs.shown.size();
                    QTest::mouseClick(toolButton(s, c.allowedTool), Qt::LeftButton);
                    QCOMPARE(f.dialogs.shown.size(), shown);
                    QVERIFY(s.surface().PanelState() != psPointing);
                    QTest::mouseClick(toolButton(s, "Pointerbutton"), Qt::LeftButton);
                }
            });
            window.button("New")->click();
            QVERIFY2(!QTest::currentTestFailed(), c.width);
            QCOMPARE(window.detail("Label Width"), QLatin1String(c.width));
        }

        // On a wide label both barcodes are drawn; a 2.5-inch template takes them away,
        // each after its warning, and leaves the address block.
        Fixture f;
        TLabelSetupScreen window(f.borrowed());
        window.show();
        f.scriptDesign([&f](TLabelDesignScreen& s) {
            f.changeLayoutTo(s, QStringLiteral("Avery 5164  Shipping"));
            QTest::mouseClick(toolButton(s, "DrawPostNetBarCodeButton"), Qt::LeftButton);
            Mouse(&s.surface()).drag(QPoint(10, 200), QPoint(280, 220));
            QTest::mouseClick(toolButton(s, "DrawIMBarCodeButton"), Qt::LeftButton);
            Mouse(&s.surface()).drag(QPoint(10, 240), QPoint(300, 254));
            QVERIFY(firstOf<TGPostNetBarCode>(s.surface()));
            QVERIFY(firstOf<TGIMBarCode>(s.surface()));
            const size_t shown = f.dialogs.shown.size();
            f.changeLayoutTo(s, QStringLiteral("Avery 3111  Square"));
            QCOMPARE(s.definition().labelWidth, 2.5f);
            QStringList warnings;
            for (size_t i = shown; i < f.dialogs.shown.size(); ++i)
                if (f.dialogs.shown[i].text.startsWith(QLatin1String("Warning: ")))
                    warnings << f.dialogs.shown[i].text;
            QCOMPARE(warnings, QStringList({QStringLiteral("Warning: ") + kPostNetTooNarrow,
                                            QStringLiteral("Warning: ") + kIMbTooNarrow}));
            QVERIFY(!firstOf<TGPostNetBarCode>(s.surface()));
            QVERIFY(!firstOf<TGIMBarCode>(s.surface()));
            QCOMPARE(classesOf(s.surface()), QStringList({"TGDMultiLineAddressLabel"}));
            // Elements beyond the new edge were pulled inside.
            for (TGGraphicControl* e : s.surface().Elements())
                QVERIFY(e->Left() <= s.surface().width() - 20 && e->Top() <= s.surface().height() - 10);
        });
        window.button("New")->click();
        QVERIFY(!QTest::currentTestFailed());
    }

    void showArtForACatalogueStockWithArt() {
        Fixture f;
        TLabelSetupScreen window(f.borrowed());
        window.show();
        f.scriptDesign([&f](TLabelDesignScreen& s) {
            QAction* art = s.toolBar()->action(QStringLiteral("ShowArt"));
            QVERIFY(!art->isEnabled());  // the 5160 sheet has no picture
            QVERIFY(s.surface().Picture().isNull());
            f.changeLayoutTo(s, QStringLiteral("Avery 5824  CD/DVD"));
            QVERIFY(art->isEnabled());
            QVERIFY(art->isChecked());
            QCOMPARE(s.definition().art, QStringLiteral("AV5824"));
            QCOMPARE(s.surface().Shape(), lsEllipse);
            const QImage picture = s.surface().Picture();
            QCOMPARE(picture.size(), s.surface().size());
            QCOMPARE(picture, labelArtImage(QStringLiteral("AV5824"), s.surface().size()));
            saveShot(&s, QStringLiteral("art"));
            // Zoomed, the same picture is stretched over the surface.
            QTest::mouseClick(s.zoomControl()->upButton(), Qt::LeftButton);
            s.surface().update();
            QCOMPARE(s.surface().Picture(), picture);
            QTest::mouseClick(toolButton(s, "ShowArt"), Qt::LeftButton);
            QVERIFY(s.surface().Picture().isNull());
            QTest::mouseClick(toolButton(s, "ShowArt"), Qt::LeftButton);
            QVERIFY(!s.surface().Picture().isNull());
            // A sheet typed by hand has no art.
            f.dialogs.windows.push_front([](QDialog&) { return true; });
            f.dialogs.windows.push_front([](QDialog& w) {
                static_cast<TChooseLabelLayout&>(w).manualButton()->setChecked(true);
                return true;
            });
            s.button("ChangeLayoutButton")->click();
            QVERIFY(!art->isEnabled());
            QVERIFY(!art->isChecked());
            QVERIFY(s.surface().Picture().isNull());
            QVERIFY(s.definition().art.isEmpty());
        });
        window.button("New")->click();
        QVERIFY(!QTest::currentTestFailed());
    }

    void aLayoutFileThatCannotBeReadIsLeftAlone() {
        Fixture f;
        TLabelSetupScreen window(f.borrowed());
        window.show();
        f.scriptNewFromCatalogue(QStringLiteral("Avery 5160  Address"), QStringLiteral("Address"));
        window.button("New")->click();
        const QString path = f.home.file("sysdata/" + window.definition().layoutFile);
        const QByteArray damaged("TPF0\x0bTGLabelPanel\x05Panel\x07\x05Width\x02", 30);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        const size_t windowsBefore = f.dialogs.windows.size();
        f.scriptDesign([](TLabelDesignScreen&) { QFAIL("the design screen opened on a layout it could not read"); });
        window.button("Modify")->click();
        QCOMPARE(f.dialogs.windows.size(), windowsBefore + 1);  // not asked for
        f.dialogs.windows.clear();
        QCOMPARE(f.dialogs.shown.back().kind, QStringLiteral("message"));
        QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("Error"));
        QVERIFY(!f.dialogs.lastText().isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }

    void printedThroughTheLabelsDriverEachElementIsWhereTheScreenHasIt() {
        Fixture f(3);
        TLabelSetupScreen window(f.borrowed());
        window.show();
        f.scriptDesign([&f](TLabelDesignScreen& s) {
            designEveryElement(f, s);
            QTest::mouseClick(s.button("RecordFirst"), Qt::LeftButton);
        });
        window.button("New")->click();
        QVERIFY(!QTest::currentTestFailed());
        const LabelDefinition d = window.definition();

        // The design surface as the screen draws it, at 3 x zoom (288 pixels to the
        // inch), on the first record as the first label prints it.
        constexpr int kDpi = 288;
        TGLabelPanel surface;
        DatasetRecordSource records(f.list.dataset());
        surface.Records = &records;
        f.list.dataset().first();
        QVERIFY(surface.LoadLayout(f.home.file("sysdata/" + d.layoutFile)).ok());
        surface.SetDrawOutline(false);
        surface.resize(qRound(d.labelWidth * 96), qRound(d.labelHeight * 96));
        const QList<TGGraphicControl*> elements = surface.Elements();
        QList<QRect> boxes = boxesOf(surface);
        surface.SetZoom(3.0f);
        surface.SetPrinting(true);
        surface.RestartAll();
        surface.DataChanged();
        surface.show();
        QCoreApplication::processEvents();
        QImage screen(surface.size(), QImage::Format_RGB32);
        screen.fill(Qt::white);
        surface.render(&screen);

        // Printed to PDF through the labels window (the Intelligent Mail barcode takes
        // its tracking code from the mailer profile).
        QVERIFY(ProfileFile(f.home.settingsPath())
                    .writeStrings(QStringLiteral("Mailer"), {{QStringLiteral("MailerId"), QStringLiteral("901234567")},
                                                             {QStringLiteral("ServiceType"), QStringLiteral("040")},
                                                             {QStringLiteral("BarcodeId"), QStringLiteral("00")},
                                                             {QStringLiteral("NextSerial"), QStringLiteral("1")}}));
        const QString pdf = f.home.file("design.pdf");
        f.dialogs.windows.push_back([](QDialog&) { return true; });  // every position
        f.dialogs.files.push_back(pdf);
        f.dialogs.windows.push_back([](QDialog& w) {
            auto& status = static_cast<TLabelPrinter&>(w);
            waitUntil([&] { return status.outcome() != print::PrintDriverWindow::Outcome::Running; });
            return true;
        });
        window.button("Print")->click();
        QVERIFY(QFile::exists(pdf));
        QString why;
        const QImage page = rasterisePdfPage(pdf, 1, kDpi, &why);
        QVERIFY2(!page.isNull(), qPrintable(why));

        // Each element's ink, on screen and on paper, in inches from the label's corner.
        const QPoint origin(qRound(d.leftMargin * kDpi), qRound(d.topMargin * kDpi));
        int compared = 0;
        for (int i = 0; i < elements.size(); ++i) {
            const QString kind = QString::fromLatin1(elements[i]->metaObject()->className());
            const QRect search = QRect(boxes[i].topLeft() * 3, boxes[i].size() * 3).adjusted(-9, -9, 9, 9);
            const QRect onScreen = inkIn(screen, search), onPaper = inkIn(page, search.translated(origin));
            // The records have no memo: the screen shows a placeholder, paper nothing.
            if (onPaper.isNull() && qobject_cast<TGDMultiLineLabel*>(elements[i]))
                continue;
            QVERIFY2(!onScreen.isNull() && !onPaper.isNull(), qPrintable(kind));
            const QRect paper = onPaper.translated(-origin);
            auto inches = [](int px) { return px / double(kDpi); };
            auto near = [&](int a, int b) { return std::abs(inches(a) - inches(b)) <= 0.01; };
            const QString detail = QStringLiteral("%1: screen (%2,%3 %4x%5) paper (%6,%7 %8x%9) pixels at %10 dpi")
                                       .arg(kind)
                                       .arg(onScreen.x()).arg(onScreen.y()).arg(onScreen.width()).arg(onScreen.height())
                                       .arg(paper.x()).arg(paper.y()).arg(paper.width()).arg(paper.height())
                                       .arg(kDpi);
            QVERIFY2(near(onScreen.left(), paper.left()) && near(onScreen.top(), paper.top()), qPrintable(detail));
            // A POSTNET or Intelligent Mail barcode is a picture on the screen and bars
            // on paper: its origin only. Lines of several-line text advance by the height of "XXX" on the
            // screen and by 120 % of the font size on paper, so only their first line
            // and their width coincide.
            const bool bars =
                kind.endsWith(QLatin1String("TGPostNetBarCode")) || kind.endsWith(QLatin1String("TGIMBarCode"));
            const bool lines = qobject_cast<TGMultiLineBaseLabel*>(elements[i]) != nullptr;
            if (!bars)
                QVERIFY2(near(onScreen.right(), paper.right()), qPrintable(detail));
            if (!bars && !lines)
                QVERIFY2(near(onScreen.bottom(), paper.bottom()), qPrintable(detail));
            ++compared;
        }
        QVERIFY(compared >= 10);
    }

    void everyControlSaysWhatItIsAndHelpOpensItsTopic() {
        Fixture f;
        TLabelDesignScreen s(LabelDefinition::newDefinition(), false, &f.list.dataset());
        s.show();
        waitUntil([&] { return s.ready(); });
        QCOMPARE(withoutWhatsThis(&s).join(QLatin1Char(',')), QString());
        QCOMPARE(topicOpenedBy([&] { s.button("HelpButton")->click(); }), TLabelDesignScreen::kHelpTopic);
        // Every tool and toggle with its icon, its hint and a key.
        for (QAction* a : s.toolBar()->actions()) {
            if (a->isSeparator() || a->objectName().isEmpty())
                continue;
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->objectName()));
            QVERIFY2(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)), qPrintable(a->objectName()));
        }
        // Typing a description does not pick tools.
        Fixture::typeDescription(s, QStringLiteral("Rental"));
        QCOMPARE(s.toolBar()->tool(), int(psPointing));
        QCOMPARE(s.definition().description, QStringLiteral("Rental"));
        QVERIFY(s.saveVisible());
        // The close box acts as Cancel.
        s.close();
        QCOMPARE(s.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(LabelDesignTest)
#include "label_design_test.moc"
