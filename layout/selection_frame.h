#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

namespace qorvel::layout {

class TGBasePanel;
class TGGraphicControl;

// The selection frame: a transparent child of the surface lying over the selected
// elements' common box. It keeps the selection, has the elements draw their sizing
// handles, and turns drags and arrow keys on it into moves and resizes.
class TGHandle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER Color)
    Q_PROPERTY(QColor SecondaryColor MEMBER SecondaryColor)
    Q_PROPERTY(bool Locked MEMBER Locked)
    Q_PROPERTY(int GridX READ GridX WRITE SetGridX)
    Q_PROPERTY(int GridY READ GridY WRITE SetGridY)
    Q_PROPERTY(bool SnapToGrid READ SnapToGrid WRITE SetSnapToGrid)

public:
    explicit TGHandle(TGBasePanel* surface);

    QColor Color = Qt::black;                  // handles of a single selected element
    QColor SecondaryColor = QColor(128, 128, 128);  // handles when several are selected
    bool Locked = false;                       // neither moves nor stacks its elements

    // The active snap steps (1 while snapping is off); setting one sets the
    // remembered step too.
    int GridX() const { return activeX_; }
    int GridY() const { return activeY_; }
    void SetGridX(int step);
    void SetGridY(int step);
    bool SnapToGrid() const { return activeX_ > 1 || activeY_ > 1; }
    void SetSnapToGrid(bool on);

    void SelectElement(TGGraphicControl* e);
    void DeselectElement(TGGraphicControl* e);
    void ClearSelection();
    // Fits the frame around the selection again (after elements moved).
    void RefitFrame();
    int Count() const { return int(selection_.size()); }
    TGGraphicControl* Item(int i) const { return selection_.value(i); }
    int IndexOf(TGGraphicControl* e) const { return int(selection_.indexOf(e)); }
    const QList<TGGraphicControl*>& Selection() const { return selection_; }
    void BringToFront();
    void SendToBack();

    // The box of the selected elements that the frame lies around.
    QRect ElementArea() const { return area_; }
    // Hot zone under the pointer: 0 move, 1-4 corners, 5-8 edges (see hotZoneAt).
    int HotZone() const { return zone_; }
    // The zone of a point in the frame's own pixels, for exactly one selected element.
    static int hotZoneAt(QPointF p, double width, double height);
    // The area a drag of the zone by (dx, dy) gives, snapped to the steps.
    QRect DraggedArea(int zone, QPoint delta) const;

    // A left press on an element that has just been selected: the frame carries on
    // with it as if the press had been its own.
    void AdoptPress(QPoint surfacePos, qint64 time);
    bool Capturing() const { return capturing_; }
    void FrameMouseMove(QPoint surfacePos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, qint64 time);
    void FrameMouseUp(QPoint surfacePos, Qt::MouseButton button, Qt::KeyboardModifiers mods, qint64 time);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void fit(const QRect& area, int extra);
    void applyArea(const QRect& area);
    QRect selectionBox() const;
    QPoint clampToSurface(QPoint p) const;
    void showFeedback(const QRect& r);
    void hideFeedback();
    void stopDrag();

    TGBasePanel* surface_;
    QList<TGGraphicControl*> selection_;
    QRect area_;
    int rememberedX_ = 1, rememberedY_ = 1, activeX_ = 1, activeY_ = 1;
    QPoint pressPos_;
    qint64 pressTime_ = 0;
    bool pressed_ = false, dragging_ = false, capturing_ = false;
    int zone_ = 0;
    bool nudging_ = false;
    QRect nudge_;  // left, top, right and bottom inclusive
};

// Dotted rectangles over everything on the surface: the rubber band, and where a
// drag or nudge will put the selection.
class SurfaceOverlay : public QWidget {
public:
    explicit SurfaceOverlay(QWidget* surface);
    void showRect(const QRect& r);
    void clear();
    QRect rect() const { return rect_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect rect_;
};

}  // namespace qorvel::layout
