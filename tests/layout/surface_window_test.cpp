// A design surface in a window, driven with the mouse and the keys as a user does:
// select, band-select, drag and resize with snapping, nudge, context menus, copy and
// paste, delete, stacking; every window the elements open; screenshots of a surface
// holding every text and data element at 100 % and 150 %.
#include "layout/element_classes.h"
#include "list_record_source.h"
#include "sample_layout.h"
#include "surface_mouse.h"
#include "layout/address_layout_dialog.h"
#include "layout/counter_dialog.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "layout/date_time_label.h"
#include "layout/multi_line_label.h"
#include "layout/multi_line_text_dialog.h"
#include "layout/plain_label.h"
#include "layout/select_field_dialog.h"
#include "layout/selection_frame.h"
#include "layout/symbol_label.h"
#include "layout/symbol_selector_dialog.h"
#include "layout/text_effects_dialog.h"

#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace qorvel::layout;

namespace {

QMenu* openPopup() {
    for (int i = 0; i < 50 && !QApplication::activePopupWidget(); ++i)
        QTest::qWait(10);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* actionIn(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* inner = actionIn(a->menu(), text))
                return inner;
    }
    return nullptr;
}

}  // namespace

class SurfaceWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        TempHome home;
        ScriptedDialogService dialogs;
        ListRecordSource records = ListRecordSource::addressFields();
        QWidget window;
        TGDataPanel* panel;
        Mouse mouse{nullptr};

        Fixture() : panel(new TGDataPanel(&window)), mouse(panel) {
            RegisterEveryElementClass();
            window.setObjectName(QStringLiteral("LayoutSurface"));
            fillSampleRecord(records);
            panel->Records = &records;
            panel->resize(480, 300);
            panel->SetDrawOutline(true);
            panel->move(20, 20);
            window.resize(520, 340);
            window.setStyleSheet(QStringLiteral("QWidget#LayoutSurface { background: #d0d4d8; }"));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        template <typename T>
        T* add(QRect r) {
            auto* e = new T;
            e->Loaded();
            panel->AddElement(e, r);
            return e;
        }
        QPoint center(TGGraphicControl* e) const { return e->geometry().center(); }
    };

    static void fill(Fixture& f) { fillEveryKind(*f.panel); }

private slots:
    void screenshotsAtBothZooms() {
        Fixture f;
        fill(f);
        QTest::qWait(20);
        saveShot(&f.window, QStringLiteral("100-unselected"));
        f.panel->SelectAll();
        QTest::qWait(20);
        saveShot(&f.window, QStringLiteral("100-selected"));
        f.panel->Frame()->ClearSelection();
        f.panel->SetZoom(1.5f);
        f.window.resize(760, 490);
        QTest::qWait(20);
        saveShot(&f.window, QStringLiteral("150-unselected"));
        const QList<TGGraphicControl*> all = f.panel->Elements();
        f.panel->Frame()->SelectElement(all[0]);
        QTest::qWait(20);
        saveShot(&f.window, QStringLiteral("150-selected"));
        QCOMPARE(all[0]->Scale(), 1.5f);
        f.panel->SetShowGrid(true);
        f.panel->SetZoom(1.0f);
        QTest::qWait(20);
        saveShot(&f.window, QStringLiteral("100-grid"));
    }

    void clickShiftClickAndBand() {
        Fixture f;
        auto* a = f.add<TGPLabel>(QRect(20, 20, 100, 30));
        auto* b = f.add<TGPLabel>(QRect(200, 20, 100, 30));
        auto* c = f.add<TGPLabel>(QRect(20, 150, 100, 30));
        f.mouse.click(f.center(a));
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({a}));
        QCOMPARE(a->BoundsRect(), QRect(20, 20, 100, 20));  // a click moves nothing
        f.mouse.click(f.center(b), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({a, b}));
        QVERIFY(f.panel->Frame()->isVisible());
        f.mouse.click(f.center(b), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({a}));  // Shift+click on the frame takes it out
        f.mouse.drag(QPoint(5, 140), QPoint(60, 200));
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({c}));
        f.mouse.drag(QPoint(5, 5), QPoint(150, 200), Qt::ShiftModifier);
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({a}));
        f.mouse.click(QPoint(400, 250));
        QVERIFY(f.panel->Selection().isEmpty());
    }

    void dragAndResizeSnapToTheGrid() {
        Fixture f;
        auto* a = f.add<TGPLabel>(QRect(40, 40, 100, 30));
        a->EnsureLayout();
        f.panel->SetGridSize(gs8x8);
        f.panel->SetSnapToGrid(true);
        // Press on an unselected element and drag: it is selected and moves at once.
        f.mouse.drag(QPoint(60, 50), QPoint(75, 63));
        QCOMPARE(a->BoundsRect().topLeft(), QPoint(48, 48));  // 55 and 53 snap down to 48
        QCoreApplication::processEvents();
        TGHandle* frame = f.panel->Frame();
        QCOMPARE(frame->geometry().topLeft(), QPoint(46, 46));
        // The bottom-right handle resizes.
        const QPoint corner = frame->geometry().bottomRight();
        f.mouse.move(corner, 20);
        QCOMPARE(frame->HotZone(), 4);
        QCOMPARE(frame->cursor().shape(), Qt::SizeFDiagCursor);
        f.mouse.drag(corner, corner + QPoint(21, 13));
        QCOMPARE(a->BoundsRect(), QRect(48, 48, 120, 32));  // 121 and 33 snap to 120 and 32
    }

    void arrowKeysNudge() {
        Fixture f;
        auto* a = f.add<TGPLabel>(QRect(40, 40, 100, 30));
        a->EnsureLayout();
        f.panel->SetSnapToGrid(true);
        f.mouse.click(f.center(a));
        QTest::keyClick(f.panel->Frame(), Qt::Key_Right);
        QTest::keyClick(f.panel->Frame(), Qt::Key_Down);
        QCOMPARE(a->BoundsRect().topLeft(), QPoint(41, 41));
        QTest::keyClick(f.panel->Frame(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(a->Width(), 101);
    }

    void contextMenusStackingCopyPasteAndDelete() {
        Fixture f;
        auto* a = f.add<TGPLabel>(QRect(20, 20, 100, 30));
        auto* b = f.add<TGPLabel>(QRect(60, 30, 100, 30));
        QCOMPARE(f.panel->Elements(), QList<TGGraphicControl*>({a, b}));
        f.mouse.click(QPoint(30, 25), Qt::RightButton);
        QMenu* menu = openPopup();
        QVERIFY(menu);
        QCOMPARE(menu, a->ContextMenu());
        saveShot(menu, QStringLiteral("element"));
        actionIn(menu, QStringLiteral("Bring To Front"))->trigger();
        menu->close();
        QCOMPARE(f.panel->Elements(), QList<TGGraphicControl*>({b, a}));

        f.mouse.click(QPoint(400, 250), Qt::RightButton);
        menu = openPopup();
        QCOMPARE(menu, f.panel->SurfaceMenu());
        QVERIFY(actionIn(menu, QStringLiteral("Copy"))->isEnabled());  // the selection stays
        QVERIFY(!actionIn(menu, QStringLiteral("Paste"))->isEnabled());
        QVERIFY(actionIn(menu, QStringLiteral("Select All"))->isEnabled());
        saveShot(menu, QStringLiteral("surface"));
        actionIn(menu, QStringLiteral("Select All"))->trigger();
        menu->close();
        QCOMPARE(f.panel->Selection().size(), 2);

        QTest::keyClick(f.panel->Frame(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QFile::exists(f.panel->ClipboardFile()));
        QTest::keyClick(f.panel->Frame(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.panel->Frame(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.panel->Elements().size(), 4);  // the second Ctrl+V within a second is ignored
        QCOMPARE(f.panel->Elements().last()->Left(), a->Left() + 15);

        // The frame lies over the old selection: a click beside it first, then on the copy.
        f.mouse.click(QPoint(400, 250));
        TGGraphicControl* copy = f.panel->Elements().last();
        f.mouse.click(copy->geometry().bottomRight() - QPoint(3, 3));
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({copy}));
        QTest::keyClick(f.panel->Frame(), Qt::Key_Delete);
        QCOMPARE(f.panel->Elements().size(), 3);
        f.mouse.click(QPoint(30, 25));
        QCOMPARE(f.panel->Selection(), QList<TGGraphicControl*>({a}));
        f.panel->SendToBack();
        QCOMPARE(f.panel->Elements().first(), a);
    }

    void textWindows() {
        Fixture f;
        auto* text = f.add<TGPLabel>(QRect(20, 20, 100, 30));
        f.dialogs.inputs.push_back(QStringLiteral("A caption longer than the box"));
        text->TextCommand();
        QCOMPARE(text->Caption(), QStringLiteral("A caption longer than the box"));
        QVERIFY(text->Width() > 100);

        f.dialogs.windows.push_back([](QDialog& w) {
            auto* effects = qobject_cast<TTextEffectsDialog*>(&w);
            if (!effects)
                return false;
            w.findChild<QComboBox*>(QStringLiteral("ShadowDepth"))->setCurrentIndex(3);
            w.findChild<QComboBox*>(QStringLiteral("ShadowColor"))->setCurrentText(QStringLiteral("Red"));
            return true;
        });
        text->TextEffectsCommand();
        QCOMPARE(text->DepthShadow(), 3);
        QCOMPARE(text->colorShadow(), ElementColor::rgb(255, 0, 0));

        f.dialogs.windows.push_back([](QDialog&) { return false; });
        text->TextEffectsCommand();
        QCOMPARE(text->DepthShadow(), 3);  // Cancel changes nothing

        auto* counter = f.add<TGCounterLabel>(QRect(20, 80, 100, 30));
        f.dialogs.windows.push_back([](QDialog& w) {
            w.findChild<QLineEdit*>(QStringLiteral("StartingNumber"))->setText(QStringLiteral("7"));
            w.findChild<QLineEdit*>(QStringLiteral("TextBefore"))->setText(QStringLiteral("#"));
            w.findChild<QSpinBox*>(QStringLiteral("LeadingZeros"))->setValue(3);
            return true;
        });
        counter->CounterSettingsCommand();
        QCOMPARE(counter->CounterText(), QStringLiteral("#007"));

        auto* symbol = f.add<TGSymbolLabel>(QRect(200, 20, 40, 40));
        f.dialogs.windows.push_back([](QDialog& w) {
            auto* selector = qobject_cast<TSymbolSelector*>(&w);
            selector->selectCode(0x4A);
            return selector->grid()->columnCount() == 8;  // 24 points: 8 columns
        });
        symbol->SymbolSelectorCommand();
        QCOMPARE(symbol->Caption(), QStringLiteral("J"));

        auto* lines = f.add<TGMultiLineLabel>(QRect(20, 150, 100, 30));
        f.dialogs.windows.push_back([](QDialog& w) {
            auto* editor = qobject_cast<TMultiLineTextEditor*>(&w);
            editor->editor()->setPlainText(QStringLiteral("first\nsecond\n") + QString(300, QLatin1Char('x')));
            return editor->editor()->toPlainText().size() == TMultiLineTextEditor::kMaxLength;
        });
        lines->TextCommand();
        QCOMPARE(lines->Items().size(), 3);
        QCOMPARE(lines->Items().first(), QStringLiteral("first"));

        QStringList windows;
        for (const auto& shown : f.dialogs.shown)
            if (shown.kind == "window")
                windows << shown.title;
        QCOMPARE(windows, QStringList({"Text 3D Effects", "Text 3D Effects", "Counter", "Symbol Selector",
                                       "Multi-line Text Editor"}));
    }

    void dataWindows() {
        Fixture f;
        auto* field = f.add<TGPDLabel>(QRect(20, 20, 150, 30));
        field->SetDataFieldName(QStringLiteral("<field>"));
        f.dialogs.windows.push_back([](QDialog& w) {
            auto* select = qobject_cast<TSelectField*>(&w);
            if (select->list()->currentRow() != 0 || select->list()->count() != 13)
                return false;
            select->list()->setCurrentItem(select->list()->findItems(QStringLiteral("City"), Qt::MatchExactly).value(0));
            return true;
        });
        field->FieldCommand();
        QCOMPARE(field->DataFieldName(), QStringLiteral("CITY"));
        QCOMPARE(field->DataFieldDescript(), QStringLiteral("City"));
        QCOMPARE(field->Caption(), QStringLiteral("Salem"));

        auto* memo = f.add<TGDMultiLineLabel>(QRect(20, 60, 150, 40));
        f.dialogs.windows.push_back([](QDialog& w) { return qobject_cast<TSelectField*>(&w)->list()->count() == 1; });
        memo->MemoFieldCommand();
        QCOMPARE(memo->DataFieldDescript(), QStringLiteral("MEMO"));
        QCOMPARE(memo->Items(), QStringList({"Prefers mail", "to the office"}));

        auto* block = f.add<TGDMultiLineAddressLabel>(QRect(20, 120, 200, 80));
        f.dialogs.windows.push_back([](QDialog& w) {
            w.findChild<QCheckBox*>(QStringLiteral("Uppercase"))->setChecked(true);
            w.findChild<QCheckBox*>(QStringLiteral("Country"))->setChecked(false);
            return true;
        });
        block->AddressLayoutCommand();
        QCOMPARE(block->Items(), QStringList({"DR. ANN LEE ", "ACME MILLS", "12 ELM STREET", "SALEM  OR 97301"}));
    }

    void everyWindowHasItsHelpTopic() {
        for (int topic : {TTextEffectsDialog::kHelpTopic, TCounterDialog::kHelpTopic, TSymbolSelector::kHelpTopic,
                          TMultiLineTextEditor::kHelpTopic, TSelectField::kHelpTopic, TAddressLayoutDialog::kHelpTopic})
            QVERIFY2(QFile::exists(QStringLiteral(":/help/%1.html").arg(topic)), qPrintable(QString::number(topic)));
        TCounterDialog counter(CounterSettings{});
        for (QWidget* w : counter.findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) && w->parentWidget() == &counter)
                QVERIFY2(!w->whatsThis().isEmpty(), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(SurfaceWindowTest)
#include "surface_window_test.moc"
