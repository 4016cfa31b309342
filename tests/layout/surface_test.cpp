// The design surface's rules without a window: selection by band, zoom and its
// rounding, saving at another zoom, paste timing, the commands of its menus, and
// the selection frame's geometry, hot zones, drags and nudges.
#include "list_record_source.h"
#include "layout/base_panel.h"
#include "layout/element_classes.h"
#include "layout/layout_stream.h"
#include "layout/plain_label.h"
#include "layout/selection_frame.h"

#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qorvel::layout;

namespace {

// A plain surface with elements that keep the size they are given.
struct Surface {
    TempHome home;
    TGBasePanel panel;
    Surface() {
        RegisterEveryElementClass();
        panel.resize(400, 300);
    }

    TGPLabel* add(QRect r) {
        auto* e = new TGPLabel(&panel);
        e->SetBounds(r);
        e->MarkDirty();
        e->Loaded();
        e->show();
        return e;
    }
    void band(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        panel.SurfaceMouseDown(from, Qt::LeftButton, mods);
        panel.SurfaceMouseMove(to, Qt::LeftButton, mods);
        panel.SurfaceMouseUp(to, Qt::LeftButton, mods);
    }
    QList<TGGraphicControl*> selection() const { return panel.Selection(); }
};

// The elements of a layout file as records.
std::vector<ElementRecord> recordsIn(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    ElementListReader reader(f.readAll());
    std::vector<ElementRecord> out;
    EXPECT_TRUE(readElementRecords(reader, out).ok());
    return out;
}

TEST(BandSelection, OnePixelOfOverlapSelectsAndATouchingEdgeDoesNot) {
    const struct {
        const char* what;
        QPoint from, to;
        bool selected;
    } cases[] = {
        {"band ends one pixel inside", {0, 0}, {11, 11}, true},
        {"band's right edge on the element's left", {0, 0}, {10, 40}, false},
        {"band's bottom edge on the element's top", {0, 0}, {60, 10}, false},
        {"band drawn from the bottom right", {70, 40}, {59, 29}, true},
        {"band starting on the element's right edge", {60, 0}, {90, 40}, false},
        {"a click is no band", {20, 20}, {20, 20}, false},
    };
    for (const auto& c : cases) {
        Surface s;
        TGPLabel* e = s.add(QRect(10, 10, 50, 20));
        s.band(c.from, c.to);
        EXPECT_EQ(s.selection().contains(e), c.selected) << c.what;
    }
}

TEST(BandSelection, ShiftTogglesEachElementInTheBand) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 10, 50, 20));
    TGPLabel* b = s.add(QRect(100, 10, 50, 20));
    TGPLabel* c = s.add(QRect(10, 200, 50, 20));
    s.band({0, 0}, {70, 40});
    ASSERT_EQ(s.selection(), QList<TGGraphicControl*>({a}));
    s.band({200, 150}, {0, 250}, Qt::ShiftModifier);
    EXPECT_EQ(s.selection(), QList<TGGraphicControl*>({a, c})) << "Shift keeps the old selection";
    s.band({0, 0}, {170, 40}, Qt::ShiftModifier);
    EXPECT_EQ(s.selection(), QList<TGGraphicControl*>({c, b})) << "a selected one leaves, the other joins";
    s.band({0, 0}, {170, 40});
    EXPECT_EQ(s.selection(), QList<TGGraphicControl*>({a, b})) << "without Shift the band starts afresh";
}

TEST(BandSelection, UnselectableElementsStayOut) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 10, 50, 20));
    a->Unselectable = true;
    s.band({0, 0}, {70, 40});
    EXPECT_TRUE(s.selection().isEmpty());
    s.panel.SelectAll();
    EXPECT_TRUE(s.selection().isEmpty());
}

TEST(Zoom, RoundsHalfToEvenSoARoundTripThroughOtherZoomsCanMoveByAPixel) {
    const struct {
        std::vector<float> zooms;
        int left, leftAfter;
    } cases[] = {
        {{1.5f, 1.0f}, 3, 3},           // 4.5 rounds to 4, back to 3
        {{1.2f, 1.5f, 1.0f}, 2, 1},     // 2.4 -> 2, 2.5 -> 2, 1.33 -> 1
        {{1.2f, 1.5f, 1.0f}, 18, 19},   // 21.6 -> 22, 27.5 -> 28, 18.67 -> 19
        {{0.75f, 1.0f}, 2, 3},          // 1.5 -> 2, 2.67 -> 3
        {{0.5f, 1.0f}, 1, 0},           // 0.5 -> 0
    };
    for (const auto& c : cases) {
        Surface s;
        TGPLabel* e = s.add(QRect(c.left, 40, 142, 33));
        for (float z : c.zooms)
            s.panel.SetZoom(z);
        EXPECT_EQ(e->Left(), c.leftAfter) << "from " << c.left;
        EXPECT_EQ(e->Scale(), c.zooms.back());
    }
}

TEST(Zoom, ScalesTheSurfaceAndEveryElementAndRaisesNoChange) {
    Surface s;
    TGPLabel* e = s.add(QRect(10, 21, 100, 33));
    QSignalSpy changed(&s.panel, &TGBasePanel::LabelChangedEvent);
    s.panel.SetZoom(1.5f);
    EXPECT_EQ(s.panel.size(), QSize(600, 450));
    EXPECT_EQ(e->BoundsRect(), QRect(15, 32, 150, 50)) << "31.5 rounds to 32";
    EXPECT_EQ(changed.count(), 0);
}

TEST(SaveLayout, WritesZoomOnePositionsAndLeavesTheZoom) {
    Surface s;
    TGPLabel* e = s.add(QRect(10, 21, 100, 33));
    e->SetCaption(QStringLiteral("Hello"));
    s.panel.SetZoom(1.5f);
    const QString path = s.home.file(QStringLiteral("sysdata/BIN00001.L"));
    ASSERT_TRUE(s.panel.SaveLayout(path).ok());
    const std::vector<ElementRecord> written = recordsIn(path);
    ASSERT_EQ(written.size(), 1u);
    auto prop = [&](const char* name) {
        for (const auto& [n, v] : written[0].properties)
            if (n == QLatin1String(name))
                return v.integer;
        return -1;
    };
    EXPECT_EQ(prop("Left"), 10);
    EXPECT_EQ(prop("Top"), 21);
    EXPECT_EQ(prop("Width"), 100);
    EXPECT_EQ(s.panel.Scale(), 1.5f);
    EXPECT_EQ(e->Left(), 15);
}

TEST(SaveLayout, PublishedPropertiesComeInDeclarationOrderAncestorFirst) {
    Surface s;
    TGPLabel* e = s.add(QRect(10, 20, 142, 33));
    QStringList names;
    const QMetaObject* mo = e->metaObject();
    for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i)
        names << QString::fromLatin1(mo->property(i).name());
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              "Tag Left Top Width Height Cursor Hint Alignment DepthHighlight DepthShadow DirectionHighlight "
              "DirectionShadow colorHighlight colorShadow Angle Caption Font Transparent BackColor");
}

TEST(LoadLayout, AMissingFileChangesNothing) {
    Surface s;
    s.add(QRect(10, 20, 142, 33));
    EXPECT_TRUE(s.panel.LoadLayout(s.home.file(QStringLiteral("sysdata/none.L"))).ok());
    EXPECT_EQ(s.panel.Elements().size(), 1);
}

TEST(Paste, TwoPastesWithinASecondPasteOnce) {
    Surface s;
    qint64 now = 0;
    s.panel.Clock = [&now] { return now; };
    TGPLabel* a = s.add(QRect(10, 20, 100, 33));
    s.panel.Frame()->SelectElement(a);
    EXPECT_FALSE(QFile::exists(s.panel.ClipboardFile()));
    s.panel.Copy();
    ASSERT_TRUE(QFile::exists(s.panel.ClipboardFile()));
    s.panel.Paste();
    now = 999;
    s.panel.Paste();
    ASSERT_EQ(s.panel.Elements().size(), 2) << "the second paste came too soon";
    EXPECT_EQ(s.panel.Elements().last()->BoundsRect(), QRect(25, 35, 100, 33));
    EXPECT_EQ(s.panel.Elements().last()->Name(), "Component0");
    now = 2000;
    s.panel.Paste();
    EXPECT_EQ(s.panel.Elements().size(), 3);
}

TEST(Paste, WithoutAClipboardFileNothingHappensAndTheFileGoesWithTheSurface) {
    QString clipboard;
    {
        Surface s;
        s.panel.Paste();
        EXPECT_TRUE(s.panel.Elements().isEmpty());
        TGPLabel* a = s.add(QRect(10, 20, 100, 33));
        s.panel.Frame()->SelectElement(a);
        s.panel.Cut();
        EXPECT_TRUE(s.panel.Elements().isEmpty());
        clipboard = s.panel.ClipboardFile();
        EXPECT_TRUE(QFile::exists(clipboard));
        s.panel.~TGBasePanel();
        new (&s.panel) TGBasePanel;
        EXPECT_FALSE(QFile::exists(clipboard)) << "the surface removes its clipboard file";
    }
}

TEST(Elements, UniqueNamesAreTheFirstFreeNumber) {
    Surface s;
    QObject taken(&s.panel);
    taken.setObjectName(QStringLiteral("Special1"));
    auto* e = new TGPLabel;
    s.panel.AddElement(e, QRect(5, 5, 4, 4));
    EXPECT_EQ(e->Name(), "Special2");
    EXPECT_EQ(e->BoundsRect().size(), QSize(10, 15)) << "a new element is at least 10 by 15";
}

TEST(Elements, PullInsideAndDropStrays) {
    Surface s;  // 400 by 300
    TGPLabel* low = s.add(QRect(10, 295, 50, 20));
    TGPLabel* right = s.add(QRect(395, 10, 50, 20));
    TGPLabel* inside = s.add(QRect(100, 100, 50, 20));
    s.panel.PullElementsInside();
    EXPECT_EQ(low->Top(), 290);
    EXPECT_EQ(right->Left(), 380);
    EXPECT_EQ(inside->BoundsRect(), QRect(100, 100, 50, 20));

    right->SetLeft(391);
    s.panel.DropStrayElements();
    EXPECT_EQ(s.panel.Elements(), QList<TGGraphicControl*>({low, inside})) << "left 391 is past width - 10";
}

TEST(Commands, AlignAndCenterActOnTheSelection) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(100, 50, 80, 21));
    TGPLabel* c = s.add(QRect(30, 5, 10, 20));
    s.panel.Frame()->SelectElement(a);
    s.panel.Frame()->SelectElement(b);
    s.panel.AlignLeft();
    EXPECT_EQ(b->Left(), 10);
    s.panel.AlignRight();
    EXPECT_EQ(a->Left() + a->Width(), 90);
    EXPECT_EQ(b->Left() + b->Width(), 90);
    s.panel.AlignTops();
    EXPECT_EQ(b->Top(), 20);
    s.panel.AlignBottoms();
    EXPECT_EQ(a->Top() + a->Height(), 41);
    s.panel.CenterVertically();
    EXPECT_EQ(b->Top(), 150 - 10) << "height div 2 - 21 div 2";
    s.panel.CenterHorizontally();
    EXPECT_EQ(a->Left(), 200 - 25);
    EXPECT_EQ(c->BoundsRect(), QRect(30, 5, 10, 20)) << "not selected, not moved";
}

TEST(Commands, SurfaceMenuItemsFollowTheSelectionAndTheClipboard) {
    Surface s;
    s.panel.UpdateSurfaceMenu();
    auto enabled = [&](const char* text) { return s.panel.SurfaceMenuAction(QString::fromLatin1(text))->isEnabled(); };
    EXPECT_FALSE(enabled("Copy"));
    EXPECT_FALSE(enabled("Font"));
    EXPECT_FALSE(enabled("Paste"));
    EXPECT_FALSE(enabled("Lock All"));
    EXPECT_TRUE(enabled("Select All"));
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    s.panel.UpdateSurfaceMenu();
    EXPECT_TRUE(enabled("Lock All"));
    EXPECT_FALSE(enabled("Align Left"));
    s.panel.Frame()->SelectElement(a);
    s.panel.Copy();
    s.panel.UpdateSurfaceMenu();
    EXPECT_TRUE(enabled("Align Left"));
    EXPECT_TRUE(enabled("Paste"));
}

TEST(Commands, StackingAndChangeNotification) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(30, 20, 50, 20));
    QSignalSpy changed(&s.panel, &TGBasePanel::LabelChangedEvent);
    s.panel.Frame()->SelectElement(a);
    s.panel.BringToFront();
    EXPECT_EQ(s.panel.Elements(), QList<TGGraphicControl*>({b, a}));
    EXPECT_EQ(changed.count(), 1);
    s.panel.SendToBack();
    EXPECT_EQ(s.panel.Elements(), QList<TGGraphicControl*>({a, b}));
    EXPECT_TRUE(s.selection().isEmpty()) << "sending to back clears the selection";
    s.panel.ElementBringToFront(a);
    EXPECT_EQ(s.panel.Elements(), QList<TGGraphicControl*>({b, a}));
    s.panel.MarkAllUnselectable();
    s.panel.SelectAll();
    EXPECT_TRUE(s.selection().isEmpty());
    s.panel.MarkAllSelectable();
    s.panel.SelectAll();
    EXPECT_EQ(s.selection().size(), 2);
}

TEST(Commands, CloneLandsBelowAndTakesTheSourcesPlaceInTheSelection) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    a->SetCaption(QStringLiteral("Original"));
    s.panel.Frame()->SelectElement(a);
    s.panel.ElementClone(a);
    ASSERT_EQ(s.panel.Elements().size(), 2);
    auto* copy = qobject_cast<TGPLabel*>(s.panel.Elements().last());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Caption(), "Original");
    EXPECT_EQ(copy->Top(), 45);
    EXPECT_EQ(s.selection(), QList<TGGraphicControl*>({copy}));
}

TEST(Commands, ElementCopyOfAnUnselectedElementCopiesItAlone) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(100, 20, 50, 20));
    s.panel.Frame()->SelectElement(a);
    s.panel.ElementCopy(b);
    const std::vector<ElementRecord> copied = recordsIn(s.panel.ClipboardFile());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].name, b->Name());
    s.panel.ElementDelete(b);
    EXPECT_EQ(s.panel.Elements(), QList<TGGraphicControl*>({a}));
}

// --- Selection frame --------------------------------------------------------------------------

TEST(Frame, CoversTheSelectionWithAMarginAndOneMoreAfterARefit) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(100, 60, 30, 20));
    s.panel.Frame()->SelectElement(a);
    s.panel.Frame()->SelectElement(b);
    EXPECT_EQ(s.panel.Frame()->geometry(), QRect(8, 18, 125, 65));
    s.panel.Frame()->RefitFrame();
    EXPECT_EQ(s.panel.Frame()->geometry(), QRect(8, 18, 126, 66));
    s.panel.Frame()->ClearSelection();
    EXPECT_FALSE(s.panel.Frame()->isVisibleTo(&s.panel));
    EXPECT_EQ(s.panel.Frame()->size(), QSize(24, 24));
}

TEST(Frame, HotZonesTestedLastWinOnSmallElements) {
    // A single element 9 wide and 40 high has a frame of 14 by 45.
    const struct {
        QPointF at;
        int zone;
    } cases[] = {
        {{7, 22}, 8}, {{0, 0}, 1}, {{14, 45}, 4}, {{14, 0}, 2}, {{0, 45}, 3},
        {{7, 2}, 5},  {{7, 43}, 7}, {{30, 22}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TGHandle::hotZoneAt(c.at, 14, 45), c.zone) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(TGHandle::hotZoneAt({1, 30}, 60, 60), 6);
    EXPECT_EQ(TGHandle::hotZoneAt({30, 30}, 60, 60), 0);
}

TEST(Frame, DragsSnapTheMovedEdgesToTheGrid) {
    Surface s;
    TGPLabel* e = s.add(QRect(40, 40, 40, 20));
    s.panel.SetGridSize(gs4x4);
    s.panel.SetSnapToGrid(true);
    TGHandle* f = s.panel.Frame();
    f->SelectElement(e);
    EXPECT_EQ(f->DraggedArea(0, {6, 3}), QRect(44, 40, 40, 20)) << "46 and 43 snap down to 44 and 40";
    EXPECT_EQ(f->DraggedArea(4, {9, 9}), QRect(40, 40, 48, 28)) << "width 49 snaps to 48, height 29 to 28";
    EXPECT_EQ(f->DraggedArea(1, {-5, -5}), QRect(32, 32, 48, 28)) << "35 snaps to 32";
    EXPECT_EQ(f->DraggedArea(8, {-60, 0}), QRect(40, 40, 0, 20)) << "never below nothing";
    s.panel.SetSnapToGrid(false);
    EXPECT_EQ(f->DraggedArea(0, {1, 1}), QRect(41, 41, 40, 20)) << "without snapping the pointer's pixel";
}

// A left press on the frame (or on an element just selected), moves, a release.
void drag(TGHandle* f, QPoint from, QPoint to, qint64 releaseAfterMs) {
    f->AdoptPress(from, 1000);
    f->FrameMouseMove(to, Qt::LeftButton, Qt::NoModifier, 1020);
    f->FrameMouseUp(to, Qt::LeftButton, Qt::NoModifier, 1000 + releaseAfterMs);
}

TEST(Frame, ADragMovesTheSelectionAndAClickNeverDoes) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(100, 20, 50, 20));
    s.panel.SelectAll();
    drag(s.panel.Frame(), {30, 30}, {40, 35}, 100);
    EXPECT_EQ(a->BoundsRect(), QRect(10, 20, 50, 20)) << "released within 150 ms";
    drag(s.panel.Frame(), {30, 30}, {40, 35}, 200);
    EXPECT_EQ(a->BoundsRect(), QRect(20, 25, 50, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(110, 25, 50, 20));
    drag(s.panel.Frame(), {30, 30}, {-500, 30}, 200);
    EXPECT_EQ(a->Left(), -10) << "the pointer stops at the surface's edge";
}

TEST(Frame, LockedElementsStayWhileTheFrameMoves) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    TGPLabel* b = s.add(QRect(100, 20, 50, 20));
    s.panel.SelectAll();
    s.panel.LockAll();
    TGHandle* f = s.panel.Frame();
    drag(f, {30, 30}, {60, 80}, 300);
    EXPECT_EQ(a->BoundsRect(), QRect(10, 20, 50, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(100, 20, 50, 20));
    EXPECT_EQ(f->geometry().topLeft(), QPoint(38, 68)) << "the frame stays where it was dropped";
    QCoreApplication::processEvents();
    EXPECT_EQ(f->geometry().topLeft(), QPoint(38, 68));
}

TEST(Frame, ResizingByACornerChangesTheSingleElement) {
    Surface s;
    TGPLabel* e = s.add(QRect(40, 40, 40, 20));
    s.panel.SetGridSize(gs8x8);
    s.panel.SetSnapToGrid(true);
    TGHandle* f = s.panel.Frame();
    f->SelectElement(e);
    f->FrameMouseMove(QPoint(40 - 2 + 45, 40 - 2 + 25), Qt::NoButton, Qt::NoModifier, 500);
    ASSERT_EQ(f->HotZone(), 4);
    drag(f, {83, 63}, {100, 70}, 300);
    EXPECT_EQ(e->BoundsRect(), QRect(40, 40, 56, 24)) << "57 and 27 snap to 56 and 24";
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(w, &press);
}
void keyUp(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QCoreApplication::sendEvent(w, &release);
}

TEST(Frame, ArrowKeysNudgeByOnePixelWithoutSnapping) {
    Surface s;
    TGPLabel* e = s.add(QRect(41, 41, 40, 20));
    s.panel.SetSnapToGrid(true);
    TGHandle* f = s.panel.Frame();
    f->SelectElement(e);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Down);
    EXPECT_EQ(e->Left(), 41) << "applied only when the key is released";
    keyUp(f, Qt::Key_Down);
    EXPECT_EQ(e->BoundsRect(), QRect(43, 42, 40, 20));
    key(f, Qt::Key_Right, Qt::ShiftModifier);
    key(f, Qt::Key_Down, Qt::ShiftModifier);
    keyUp(f, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(e->BoundsRect(), QRect(43, 42, 41, 21)) << "Shift resizes a single element";
}

TEST(Frame, NudgesStayOnTheSurfaceAndNeverMakeAnElementNarrowerThanTen) {
    Surface s;  // 400 by 300
    TGPLabel* e = s.add(QRect(1, 20, 12, 20));
    TGHandle* f = s.panel.Frame();
    f->SelectElement(e);
    for (int i = 0; i < 5; ++i)
        key(f, Qt::Key_Left, Qt::ShiftModifier);
    keyUp(f, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e->Width(), 10);
    for (int i = 0; i < 5; ++i)
        key(f, Qt::Key_Left);
    keyUp(f, Qt::Key_Left);
    EXPECT_EQ(e->Left(), 0);
    e->SetBounds(385, 20, 12, 20);
    f->RefitFrame();
    for (int i = 0; i < 9; ++i)
        key(f, Qt::Key_Right);
    keyUp(f, Qt::Key_Right);
    EXPECT_EQ(e->Left(), 388) << "its right edge stops at the surface's width";
}

TEST(Frame, KeysTheFrameDoesNotUseReachTheSurface) {
    Surface s;
    TGPLabel* a = s.add(QRect(10, 20, 50, 20));
    s.add(QRect(100, 20, 50, 20));
    s.panel.Frame()->SelectElement(a);
    key(s.panel.Frame(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(s.panel.ClipboardFile()));
    key(s.panel.Frame(), Qt::Key_Delete);
    EXPECT_EQ(s.panel.Elements().size(), 1);
    EXPECT_FALSE(s.panel.Frame()->isVisibleTo(&s.panel));
}

}  // namespace
