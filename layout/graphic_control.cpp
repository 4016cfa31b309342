#include "graphic_control.h"

#include "data/dialog_service.h"
#include "layout/base_panel.h"
#include "layout/element_canvas.h"
#include "layout/layout_cursors.h"
#include "layout/selection_frame.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace qorvel::layout {

TGGraphicControl::TGGraphicControl(QWidget* parent) : QWidget(parent) {
    // Elements paint over the surface, which shows through where they leave it.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

TGGraphicControl::~TGGraphicControl() {
    if (TGBasePanel* s = Surface(); s && s->Frame() && s->Frame()->IndexOf(this) >= 0)
        s->Frame()->DeselectElement(this);
}

TGBasePanel* TGGraphicControl::Surface() const { return qobject_cast<TGBasePanel*>(parentWidget()); }

void TGGraphicControl::SetHint(const QString& hint) {
    hint_ = hint;
    setToolTip(hint);
}

void TGGraphicControl::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    BoundsChanged();
}

void TGGraphicControl::FitSize(int width, int height) {
    resize(width, height);
    if (boundsKnown_)
        lastBounds_ = geometry();
    if (TGBasePanel* s = Surface())
        s->RefitFrameLater();
}

void TGGraphicControl::BoundsChanged() {
    const QRect now = geometry();
    if (!boundsKnown_) {
        boundsKnown_ = true;
        lastBounds_ = now;
        return;
    }
    if (now == lastBounds_)
        return;
    lastBounds_ = now;
    Changed();
    if (TGBasePanel* s = Surface())
        s->RefitFrameLater();
}

bool TGGraphicControl::ChooseColor(ElementColor& color) {
    const std::optional<QColor> chosen = dialogs().chooseColor(color.toQColor());
    if (chosen)
        color = ElementColor::fromQColor(*chosen);
    return chosen.has_value();
}

void TGGraphicControl::Changed() {
    // Setting what a file holds is no change of the layout.
    if (reading_)
        return;
    if (TGBasePanel* s = Surface())
        s->NotifyChanged();
}

bool TGGraphicControl::SurfacePrinting() const {
    const TGBasePanel* s = Surface();
    return s && s->Printing();
}

void TGGraphicControl::PrintTo(print::TBaseReport& report, double x, double y) {
    ReportCanvas canvas(report, x, y, pos(), true);
    PaintOn(canvas);
}

void TGGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintScreen(painter);
}

void TGGraphicControl::PaintScreen(QPainter& painter) {
    ScreenCanvas canvas(painter, SurfacePrinting());
    PaintOn(canvas);
}

void TGGraphicControl::PaintHandles(QPainter& painter, QPoint offset, bool single, QColor color) const {
    // The box grown by 2 pixels on each side; squares of 5 at the corners and, for a
    // single element, the middles of the edges.
    const int L = offset.x() - 2, T = offset.y() - 2, R = offset.x() + width() + 2, B = offset.y() + height() + 2;
    auto square = [&](int x1, int y1) { painter.fillRect(QRect(x1, y1, 5, 5), color); };
    square(L, T);
    square(R - 5, T);
    square(R - 5, B - 5);
    square(L, B - 5);
    if (single) {
        const int mx = L + (R - L) / 2 - 2, my = T + (B - T) / 2 - 2;
        square(mx, T);
        square(mx, B - 5);
        square(L, my);
        square(R - 5, my);
    }
}

// --- Menu -----------------------------------------------------------------------------------

QAction* TGGraphicControl::AddMenuItem(QMenu& menu, const QString& text, std::function<void()> run, bool checkable) {
    QAction* a = menu.addAction(text);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

void TGGraphicControl::AddAlignmentMenu(QMenu& m, std::function<void(TAlignment)> set) {
    QMenu* sub = m.addMenu(QStringLiteral("Alignment"));
    const struct {
        const char* text;
        TAlignment value;
    } items[] = {{"Left", taLeftJustify}, {"Center", taCenter}, {"Right", taRightJustify}};
    for (const auto& item : items) {
        AddMenuItem(*sub, QString::fromLatin1(item.text), [this, set, v = item.value] {
            set(v);
            Changed();
        }, true);
    }
}

void TGGraphicControl::AddLineThicknessMenu(QMenu& m, std::function<void(int)> set) {
    QMenu* sub = m.addMenu(QStringLiteral("Line Thickness"));
    for (int n = 1; n <= 10; ++n)
        AddMenuItem(*sub, QStringLiteral("%1 Point").arg(n), [this, set, n] {
            set(n);
            Changed();
        }, true);
}

void TGGraphicControl::CheckLineThickness(int width) const {
    for (int n = 1; n <= 10; ++n)
        if (QAction* a = MenuAction(QStringLiteral("%1 Point").arg(n)))
            a->setChecked(n == width);
}

void TGGraphicControl::CheckMenuItems(std::initializer_list<Check> checks) const {
    for (const Check& c : checks)
        if (QAction* a = MenuAction(QString::fromLatin1(c.text)))
            a->setChecked(c.on);
}

QAction* TGGraphicControl::MenuAction(const QString& text) const {
    if (!ContextMenu())
        return nullptr;
    // Items of submenus count too ("Center" under "Alignment").
    std::function<QAction*(QMenu*)> find = [&](QMenu* m) -> QAction* {
        for (QAction* a : m->actions()) {
            if (a->text() == text)
                return a;
            if (a->menu())
                if (QAction* inner = find(a->menu()))
                    return inner;
        }
        return nullptr;
    };
    return find(menu_);
}

void TGGraphicControl::Loaded() {
    reading_ = false;
    if (loaded_)
        return;
    loaded_ = true;
    RememberMenuState();
}

QMenu* TGGraphicControl::ContextMenu() const {
    // Menus are built on demand: a layout of hundreds of elements reads quickly, and
    // only the elements the user opens a menu on pay for one.
    if (!menu_ && loaded_)
        const_cast<TGGraphicControl*>(this)->buildMenu();
    return menu_;
}

void TGGraphicControl::buildMenu() {
    menu_ = new QMenu(this);
    QMenu& m = *menu_;
    auto surfaceDo = [this](void (TGBasePanel::*command)(TGGraphicControl*)) {
        return [this, command] {
            if (TGBasePanel* s = Surface())
                (s->*command)(this);
        };
    };
    AddMenuItem(m, QStringLiteral("Bring To Front"), surfaceDo(&TGBasePanel::ElementBringToFront));
    AddMenuItem(m, QStringLiteral("Send To Back"), surfaceDo(&TGBasePanel::ElementSendToBack));
    AddMenuItem(m, QStringLiteral("Cut"), surfaceDo(&TGBasePanel::ElementCut));
    AddMenuItem(m, QStringLiteral("Copy"), surfaceDo(&TGBasePanel::ElementCopy));
    AddMenuItem(m, QStringLiteral("Delete"), surfaceDo(&TGBasePanel::ElementDelete));
    AddMenuItem(m, QStringLiteral("Clone"), surfaceDo(&TGBasePanel::ElementClone));
    m.addSeparator();
    QAction* locked = AddMenuItem(m, QStringLiteral("Locked"), {}, true);
    connect(locked, &QAction::triggered, this, [this](bool) { Locked = !Locked; });
    AddMenuItem(m, QStringLiteral("Unselectable"), surfaceDo(&TGBasePanel::ElementMarkUnselectable));
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Center Vertically"), surfaceDo(&TGBasePanel::ElementCenterVertically));
    AddMenuItem(m, QStringLiteral("Center Horizontally"), surfaceDo(&TGBasePanel::ElementCenterHorizontally));
    BuildMenu(m);
    connect(menu_, &QMenu::aboutToShow, this, [this, locked] {
        locked->setChecked(Locked);
        UpdateMenu();
    });
}

// --- Mouse: everything goes to the surface, as the surface's own hooks ---------------------

void TGGraphicControl::mousePressEvent(QMouseEvent* e) {
    TGBasePanel* s = Surface();
    if (!s)
        return;
    const QPoint local = e->position().toPoint();
    s->ElementMouseDown(this, e->button(), e->modifiers(), local);
    TGHandle* frame = s->Frame();
    if (e->button() == Qt::LeftButton && s->Pointing() && frame->IndexOf(this) >= 0)
        frame->AdoptPress(local + pos(), qint64(e->timestamp()));
}

void TGGraphicControl::mouseMoveEvent(QMouseEvent* e) {
    TGBasePanel* s = Surface();
    if (!s)
        return;
    const QPoint at = e->position().toPoint() + pos();
    if (s->Frame()->Capturing())
        s->Frame()->FrameMouseMove(at, e->buttons(), e->modifiers(), qint64(e->timestamp()));
    else
        s->SurfaceMouseMove(at, e->buttons(), e->modifiers());
    if (s->Pointing() && e->buttons() == Qt::NoButton)
        setCursor(handPointCursor());
}

void TGGraphicControl::mouseReleaseEvent(QMouseEvent* e) {
    TGBasePanel* s = Surface();
    if (!s)
        return;
    const QPoint at = e->position().toPoint() + pos();
    if (s->Frame()->Capturing())
        s->Frame()->FrameMouseUp(at, e->button(), e->modifiers(), qint64(e->timestamp()));
    else
        s->SurfaceMouseUp(at, e->button(), e->modifiers());
}

void TGGraphicControl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (TGBasePanel* s = Surface())
        s->ElementDoubleClick(this, e->globalPosition().toPoint());
}

void TGGraphicControl::enterEvent(QEnterEvent*) {
    if (TGBasePanel* s = Surface(); s && s->Pointing())
        setCursor(handPointCursor());
    else
        unsetCursor();
}

void TGGraphicControl::leaveEvent(QEvent*) { unsetCursor(); }

}  // namespace qorvel::layout
