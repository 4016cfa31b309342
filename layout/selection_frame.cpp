#include "selection_frame.h"

#include "layout/base_panel.h"
#include "layout/graphic_control.h"
#include "layout/layout_cursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvel::layout {

namespace {

constexpr int kDragStartMs = 10;
constexpr int kClickMs = 150;
constexpr int kMinFrame = 5;

// Truncation toward zero to a step.
int snap(int v, int step) { return step > 1 ? (v / step) * step : v; }

Qt::CursorShape zoneCursor(int zone) {
    switch (zone) {
    case 1:
    case 4: return Qt::SizeFDiagCursor;
    case 2:
    case 3: return Qt::SizeBDiagCursor;
    case 5:
    case 7: return Qt::SizeVerCursor;
    case 6:
    case 8: return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

}  // namespace

TGHandle::TGHandle(TGBasePanel* surface) : QWidget(surface), surface_(surface) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(24, 24);
    hide();
    setEnabled(false);
}

void TGHandle::SetGridX(int step) {
    rememberedX_ = activeX_ = std::clamp(step, 1, 32);
}

void TGHandle::SetGridY(int step) {
    rememberedY_ = activeY_ = std::clamp(step, 1, 32);
}

void TGHandle::SetSnapToGrid(bool on) {
    activeX_ = on ? rememberedX_ : 1;
    activeY_ = on ? rememberedY_ : 1;
}

// --- Selection ---------------------------------------------------------------------------------

QRect TGHandle::selectionBox() const {
    QRect box;
    for (TGGraphicControl* e : selection_)
        box = box.isNull() ? e->geometry() : box.united(e->geometry());
    return box;
}

void TGHandle::fit(const QRect& area, int extra) {
    area_ = area;
    setGeometry(area.x() - 2, area.y() - 2, area.width() + 5 + extra, area.height() + 5 + extra);
}

void TGHandle::SelectElement(TGGraphicControl* e) {
    if (!e || e->Unselectable || selection_.contains(e))
        return;
    setCursor(handGrabCursor());
    selection_.push_back(e);
    fit(selectionBox(), 0);
    if (selection_.size() == 1) {
        setEnabled(true);
        show();
    }
    zone_ = 0;
    raise();
    surface_->Overlay()->raise();
    setFocus();
    update();
}

void TGHandle::DeselectElement(TGGraphicControl* e) {
    if (!selection_.removeOne(e))
        return;
    if (selection_.isEmpty()) {
        ClearSelection();
        return;
    }
    fit(selectionBox(), 0);
    surface_->update();
    update();
}

void TGHandle::ClearSelection() {
    const bool had = !selection_.isEmpty();
    selection_.clear();
    stopDrag();
    nudging_ = false;
    hide();
    resize(24, 24);
    setEnabled(false);
    area_ = QRect();
    if (had)
        surface_->update();
}

void TGHandle::RefitFrame() {
    if (selection_.isEmpty())
        return;
    raise();
    surface_->Overlay()->raise();
    fit(selectionBox(), 1);
    update();
}

void TGHandle::BringToFront() {
    if (Locked)
        return;
    for (TGGraphicControl* e : selection_)
        e->raise();
    raise();
}

void TGHandle::SendToBack() {
    if (Locked)
        return;
    for (TGGraphicControl* e : selection_)
        e->lower();
    raise();
}

// --- Handles ------------------------------------------------------------------------------------

void TGHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool single = selection_.size() == 1;
    for (TGGraphicControl* e : selection_)
        e->PaintHandles(p, e->pos() - pos(), single, single ? Color : SecondaryColor);
}

// --- Hot zones and the dragged area ---------------------------------------------------------------

int TGHandle::hotZoneAt(QPointF p, double W, double H) {
    const double x = p.x(), y = p.y();
    int zone = 0;
    // Tested in this order; a later match wins where zones overlap on small elements.
    if (std::abs(x) < 8 && std::abs(y) < 8)
        zone = 1;
    if (std::abs(x - W) < 8 && std::abs(y - H) < 8)
        zone = 4;
    if (std::abs(x - W) < 8 && std::abs(y) < 8)
        zone = 2;
    if (std::abs(x) < 8 && std::abs(y - H) < 8)
        zone = 3;
    if (std::abs(x - W / 2) < 6 && std::abs(y) < 8)
        zone = 5;
    if (std::abs(x - W / 2) < 6 && std::abs(y - H) < 8)
        zone = 7;
    if (std::abs(y - H / 2) < 6 && std::abs(x) < 8)
        zone = 6;
    if (std::abs(y - H / 2) < 6 && std::abs(x - W) < 8)
        zone = 8;
    return zone;
}

QRect TGHandle::DraggedArea(int zone, QPoint d) const {
    // The area follows the pointer; its moved edges land on the snap steps.
    const int L = area_.x(), T = area_.y(), W = area_.width(), H = area_.height();
    const int sx = activeX_, sy = activeY_;
    int left = L, top = T, width = W, height = H;
    auto moveLeft = [&] {
        left = snap(L + d.x(), sx);
        width = W + L - left;
    };
    auto moveTop = [&] {
        top = snap(T + d.y(), sy);
        height = H + T - top;
    };
    auto moveRight = [&] { width = snap(W + d.x(), sx); };
    auto moveBottom = [&] { height = snap(H + d.y(), sy); };
    switch (zone) {
    case 0:
        left = snap(L + d.x(), sx);
        top = snap(T + d.y(), sy);
        break;
    case 1: moveLeft(), moveTop(); break;
    case 2: moveTop(), moveRight(); break;
    case 3: moveLeft(), moveBottom(); break;
    case 4: moveRight(), moveBottom(); break;
    case 5: moveTop(); break;
    case 6: moveLeft(); break;
    case 7: moveBottom(); break;
    case 8: moveRight(); break;
    }
    // The frame is never smaller than 5 pixels, the area inside it never below 0.
    width = std::max(width, kMinFrame - 5);
    height = std::max(height, kMinFrame - 5);
    return QRect(left, top, width, height);
}

void TGHandle::applyArea(const QRect& area) {
    const QRect old = area_;
    area_ = area;
    setGeometry(area.x() - 2, area.y() - 2, area.width() + 5, area.height() + 5);
    for (TGGraphicControl* e : selection_) {
        if (e->Locked)
            continue;
        e->SetBounds(area.x() + e->Left() - old.x(), area.y() + e->Top() - old.y(),
                     area.width() + e->Width() - old.width(), area.height() + e->Height() - old.height());
    }
    surface_->update();
    update();
}

QPoint TGHandle::clampToSurface(QPoint p) const {
    return QPoint(std::clamp(p.x(), 0, surface_->width()), std::clamp(p.y(), 0, surface_->height()));
}

void TGHandle::showFeedback(const QRect& r) {
    surface_->Overlay()->showRect(r);
}

void TGHandle::hideFeedback() {
    surface_->Overlay()->clear();
}

void TGHandle::stopDrag() {
    if (dragging_)
        hideFeedback();
    dragging_ = false;
    pressed_ = false;
    capturing_ = false;
}

// --- Mouse ----------------------------------------------------------------------------------------

void TGHandle::AdoptPress(QPoint surfacePos, qint64 time) {
    if (Locked || selection_.isEmpty())
        return;
    pressPos_ = surfacePos;
    pressTime_ = time;
    pressed_ = true;
    dragging_ = false;
    capturing_ = true;
}

void TGHandle::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint() + pos();
    const Qt::MouseButton button = e->button();
    if (!surface_->Pointing() || button == Qt::MiddleButton) {
        surface_->SurfaceMouseDown(at, button, e->modifiers());
        return;
    }
    if (button == Qt::RightButton) {
        TGGraphicControl* under = surface_->ElementAt(at);
        if (selection_.size() == 1 && under == selection_.first())
            surface_->PopupElementMenu(under, e->globalPosition().toPoint());
        else
            surface_->PopupSurfaceMenu(e->globalPosition().toPoint());
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (e->modifiers() & Qt::ShiftModifier) {
        // Shift+click takes the elements under the pointer out of the selection.
        const QList<TGGraphicControl*> hit = selection_;
        for (TGGraphicControl* el : hit)
            if (el->geometry().contains(at))
                DeselectElement(el);
        return;
    }
    if (selection_.isEmpty() || Locked)
        return;
    pressPos_ = at;
    pressTime_ = qint64(e->timestamp());
    pressed_ = true;
    dragging_ = false;
    capturing_ = false;
}

void TGHandle::FrameMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, qint64 time) {
    if (!(buttons & Qt::LeftButton)) {
        capturing_ = false;
        setCursor(handGrabCursor());
        if (selection_.size() == 1) {
            zone_ = hotZoneAt(QPointF(at - pos()), width(), height());
            if (zone_ != 0)
                setCursor(zoneCursor(zone_));
        } else {
            zone_ = 0;
        }
        return;
    }
    if (!pressed_) {
        // A press the frame passed on (a band, a drawing tool) goes on where it began.
        surface_->SurfaceMouseMove(at, buttons, mods);
        return;
    }
    if (!dragging_ && time - pressTime_ > kDragStartMs)
        dragging_ = true;
    if (dragging_)
        showFeedback(DraggedArea(zone_, clampToSurface(at) - pressPos_));
}

void TGHandle::FrameMouseUp(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods, qint64 time) {
    const bool wasCapturing = capturing_;
    capturing_ = false;
    if (pressed_ && time - pressTime_ < kClickMs) {
        // A click never moves anything.
        stopDrag();
        return;
    }
    if (!dragging_ || button != Qt::LeftButton) {
        stopDrag();
        if (!wasCapturing)
            surface_->SurfaceMouseUp(at, button, mods);
        return;
    }
    const QPoint p = clampToSurface(at);
    const QPoint delta = p - pressPos_;
    stopDrag();
    if (delta != QPoint(0, 0))
        applyArea(DraggedArea(zone_, delta));
    unsetCursor();
}

void TGHandle::mouseMoveEvent(QMouseEvent* e) {
    FrameMouseMove(e->position().toPoint() + pos(), e->buttons(), e->modifiers(), qint64(e->timestamp()));
}

void TGHandle::mouseReleaseEvent(QMouseEvent* e) {
    FrameMouseUp(e->position().toPoint() + pos(), e->button(), e->modifiers(), qint64(e->timestamp()));
}

void TGHandle::mouseDoubleClickEvent(QMouseEvent* e) {
    stopDrag();
    if (selection_.size() > 1)
        return;
    const QPoint at = e->position().toPoint() + pos();
    if (TGGraphicControl* under = surface_->ElementAt(at))
        surface_->PopupElementMenu(under, e->globalPosition().toPoint());
}

void TGHandle::leaveEvent(QEvent*) {
    if (!pressed_)
        unsetCursor();
}

// --- Keys -----------------------------------------------------------------------------------------

void TGHandle::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && !selection_.isEmpty()) {
        if (!nudging_) {
            nudging_ = true;
            nudge_ = QRect(area_.x(), area_.y(), area_.width(), area_.height());
        }
        // Nudges move by one pixel and never snap; Shift on a single element resizes.
        const bool resize = (e->modifiers() & Qt::ShiftModifier) && selection_.size() == 1;
        const int W = surface_->width(), H = surface_->height();
        QRect& r = nudge_;
        switch (key) {
        case Qt::Key_Left:
            if (resize) {
                if (r.width() > 10)
                    r.setRight(r.right() - 1);
            } else if (r.left() > 0) {
                r.translate(-1, 0);
            }
            break;
        case Qt::Key_Up:
            if (resize) {
                if (r.height() > 10)
                    r.setBottom(r.bottom() - 1);
            } else if (r.top() > 0) {
                r.translate(0, -1);
            }
            break;
        case Qt::Key_Right:
            if (r.left() + r.width() + 1 <= W) {
                if (resize)
                    r.setRight(r.right() + 1);
                else
                    r.translate(1, 0);
            }
            break;
        case Qt::Key_Down:
            if (r.top() + r.height() + 1 <= H) {
                if (resize)
                    r.setBottom(r.bottom() + 1);
                else
                    r.translate(0, 1);
            }
            break;
        }
        showFeedback(nudge_);
        return;
    }
    if (!surface_->SurfaceKeyDown(key, e->modifiers()))
        QWidget::keyPressEvent(e);
}

void TGHandle::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat() || !nudging_) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    nudging_ = false;
    hideFeedback();
    applyArea(nudge_);
}

// --- Overlay ----------------------------------------------------------------------------------------

SurfaceOverlay::SurfaceOverlay(QWidget* surface) : QWidget(surface) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SurfaceOverlay::showRect(const QRect& r) {
    const QRect old = rect_;
    rect_ = r;
    if (!isVisible()) {
        setGeometry(parentWidget()->rect());
        show();
        raise();
    }
    // Only the two outlines need drawing again.
    QRegion dirty;
    for (const QRect& box : {old, r}) {
        if (box.isNull())
            continue;
        const QRect outer = box.adjusted(-1, -1, 1, 1);
        dirty += QRegion(outer).subtracted(QRegion(box.adjusted(2, 2, -2, -2)));
    }
    update(dirty);
}

void SurfaceOverlay::clear() {
    rect_ = QRect();
    hide();
}

void SurfaceOverlay::paintEvent(QPaintEvent*) {
    if (rect_.isNull())
        return;
    // Black and white dots, visible over any background.
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(rect_.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect_.adjusted(0, 0, -1, -1));
}

}  // namespace qorvel::layout
