#include "base_panel.h"

#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "layout/graphic_control.h"
#include "layout/layout_cursors.h"
#include "layout/layout_filer.h"
#include "layout/selection_frame.h"
#include "print/units.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTimer>

namespace qorvel::layout {

using units::roundHalfEven;

namespace {

constexpr int kPasteGapMs = 1000;
constexpr int kCornerDiameter = 24;

// Rectangles that exclude their right and bottom edges share a pixel.
bool sharePixel(const QRect& a, const QRect& b) {
    if (a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0)
        return false;
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width() && a.top() < b.top() + b.height() &&
           b.top() < a.top() + a.height();
}

}  // namespace

TGBasePanel::TGBasePanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    clipboardFile_ = ProgramDirectory() + QStringLiteral("Clipbrd.tmp");
    tempFile_ = ProgramDirectory() + QStringLiteral("TempFile.tmp");
    Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    frame_ = new TGHandle(this);
    overlay_ = new SurfaceOverlay(this);
    buildMenu();
}

TGBasePanel::~TGBasePanel() {
    // Failures to remove the temporary files do not matter.
    QFile::remove(clipboardFile_);
    QFile::remove(tempFile_);
}

// --- Properties ---------------------------------------------------------------------------

void TGBasePanel::SetDrawOutline(bool on) {
    drawOutline_ = on;
    update();
}

void TGBasePanel::SetPicture(const QImage& image) {
    picture_ = image;
    update();
}

void TGBasePanel::SetColorPicture(const QImage& image) {
    colorPicture_ = image;
    update();
}

void TGBasePanel::SetShape(TLabelShapeType shape) {
    shape_ = shape;
    update();
}

void TGBasePanel::SetGridSize(TGridSize size) {
    gridSize_ = size;
    const int step = size == gs8x8 ? 8 : 4;
    frame_->SetGridX(step);
    frame_->SetGridY(step);
    frame_->SetSnapToGrid(snapToGrid_);
}

void TGBasePanel::SetShowGrid(bool on) {
    showGrid_ = on;
    update();
}

void TGBasePanel::SetSnapToGrid(bool on) {
    snapToGrid_ = on;
    if (on)
        SetGridSize(gridSize_);
    frame_->SetSnapToGrid(on);
}

QList<TGGraphicControl*> TGBasePanel::Elements() const {
    QList<TGGraphicControl*> out;
    for (QObject* child : children())
        if (auto* e = qobject_cast<TGGraphicControl*>(child))
            out.push_back(e);
    return out;
}

QList<TGGraphicControl*> TGBasePanel::Selection() const { return frame_->Selection(); }

// --- Painting -------------------------------------------------------------------------------

QPainterPath TGBasePanel::ShapePath() const {
    QPainterPath path;
    const QRectF r(0, 0, width() + 1, height() + 1);
    switch (shape_) {
    case lsRectangle: path.addRect(r); break;
    case lsRoundRect: path.addRoundedRect(r, kCornerDiameter / 2.0, kCornerDiameter / 2.0); break;
    case lsEllipse: path.addEllipse(r); break;
    }
    return path;
}

void TGBasePanel::PaintBackground(QPainter& p) const {
    p.fillRect(rect(), Qt::white);
    const QPainterPath shape = ShapePath();
    for (const QImage* art : {&picture_, &colorPicture_}) {
        if (art->isNull())
            continue;
        p.save();
        p.setClipPath(shape);
        p.drawImage(QRect(0, 0, width(), height()), *art);
        p.restore();
    }
    if (drawOutline_) {
        p.save();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        const QRect box(0, 0, width() - 1, height() - 1);
        switch (shape_) {
        case lsRectangle: p.drawRect(box); break;
        case lsRoundRect: p.drawRoundedRect(box, kCornerDiameter / 2.0, kCornerDiameter / 2.0); break;
        case lsEllipse: p.drawEllipse(box); break;
        }
        p.restore();
    }
    if (showGrid_) {
        // A dark green dot every 4 pixels, anchored at the top-left corner, ANDed into
        // what lies below so that it shows on art too.
        static const QImage pattern = [] {
            QImage img(8, 8, QImage::Format_RGB32);
            img.fill(Qt::white);
            for (int y : {2, 6})
                for (int x : {0, 4})
                    img.setPixel(x, y, qRgb(0, 128, 0));
            return img;
        }();
        p.save();
        p.setClipPath(shape);
        if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.setBrushOrigin(0, 0);
        p.fillRect(rect(), QBrush(pattern));
        p.restore();
    }
}

void TGBasePanel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    PaintBackground(p);
}

void TGBasePanel::resizeEvent(QResizeEvent*) { overlay_->setGeometry(rect()); }

// --- Change notification and frame refits ---------------------------------------------------

void TGBasePanel::NotifyChanged() {
    if (!zooming_)
        emit LabelChangedEvent();
}

void TGBasePanel::RefitFrameLater() {
    if (refitQueued_)
        return;
    refitQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refitQueued_ = false;
            if (frame_->Count() > 0)
                frame_->RefitFrame();
        },
        Qt::QueuedConnection);
}

void TGBasePanel::SetSurfaceSize(QSize size) {
    resize(size);
    NotifyChanged();
}

// --- Elements -------------------------------------------------------------------------------

QString TGBasePanel::UniqueName(const QString& prefix) const {
    const QObject* owner = Owner();
    for (int n = 1; n <= 1000; ++n) {
        const QString name = prefix + QString::number(n);
        if (!owner->findChild<QObject*>(name))
            return name;
    }
    return {};
}

void TGBasePanel::AddElement(TGGraphicControl* element, const QRect& rect) {
    element->hide();
    element->setParent(this);
    element->SetName(UniqueName(QStringLiteral("Special")));
    element->SetBounds(rect.x(), rect.y(), std::max(rect.width(), 10), std::max(rect.height(), 15));
    element->SetScale(scale_);
    element->show();
    frame_->raise();
    overlay_->raise();
    NotifyChanged();
    QCoreApplication::processEvents();
}

void TGBasePanel::RehookElements() {
    // The hooks are the element's own event handlers; what is left is the zoom.
    for (TGGraphicControl* e : Elements()) {
        e->SetScale(scale_);
        e->show();
    }
    frame_->raise();
    overlay_->raise();
}

void TGBasePanel::ClearElements() {
    frame_->ClearSelection();
    const QList<TGGraphicControl*> all = Elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete *it;
}

void TGBasePanel::SetZoom(float scale) {
    if (scale == scale_ || scale <= 0)
        return;
    zooming_ = true;
    const float f = scale / scale_;
    resize(roundHalfEven(width() * f), roundHalfEven(height() * f));
    scale_ = scale;
    for (TGGraphicControl* e : Elements()) {
        if (e->Scale() == scale)
            continue;
        const float g = scale / e->Scale();
        // The new zoom first, so that elements fitting themselves to their text (symbols)
        // measure it at the size they are given.
        e->SetScale(scale);
        e->SetBounds(roundHalfEven(e->Left() * g), roundHalfEven(e->Top() * g), roundHalfEven(e->Width() * g),
                     roundHalfEven(e->Height() * g));
    }
    QCoreApplication::processEvents();
    zooming_ = false;
}

QRect TGBasePanel::NewElementRect(const QRect& dragged) {
    QRect r = dragged;
    if (r.width() < 25)
        r.setWidth(50);
    if (r.height() < 15)
        r.setHeight(15);
    return r;
}

void TGBasePanel::PrintElements(print::TBaseReport& report, double x, double y) {
    for (TGGraphicControl* e : Elements())
        e->PrintTo(report, x, y);
}

void TGBasePanel::PrepareAllForSave() {
    for (TGGraphicControl* e : Elements())
        e->PrepareSave();
}

void TGBasePanel::AdvanceAll() {
    for (TGGraphicControl* e : Elements())
        e->NextRecord();
}

void TGBasePanel::RestartAll() {
    for (TGGraphicControl* e : Elements())
        e->FirstRecord();
}

void TGBasePanel::PullElementsInside() {
    frame_->ClearSelection();
    for (TGGraphicControl* e : Elements()) {
        if (e->Top() > height() - 10)
            e->SetTop(height() - 10);
        if (e->Left() > width() - 20)
            e->SetLeft(width() - 20);
    }
}

void TGBasePanel::DropStrayElements() {
    frame_->ClearSelection();
    const QList<TGGraphicControl*> all = Elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        TGGraphicControl* e = *it;
        if (e->Top() > height() - 10 || e->Left() > width() - 10 || e->Width() < 1 || e->Height() < 1)
            delete e;
    }
}

TGGraphicControl* TGBasePanel::ElementAt(QPoint pos) const {
    const QList<TGGraphicControl*> all = Elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

// --- Saving and loading ----------------------------------------------------------------------

engine::Status TGBasePanel::SaveLayout(const QString& path) {
    const float remembered = scale_;
    if (remembered != 1.0f)
        SetZoom(1.0f);
    PrepareAllForSave();
    const engine::Status st = TGLabelObjectFiler::WriteSurface(path, *this);
    DataChanged();
    if (remembered != 1.0f)
        SetZoom(remembered);
    return st;
}

engine::Status TGBasePanel::LoadLayout(const QString& path) {
    if (!QFile::exists(path))
        return engine::Status::Ok();
    LayoutReadNotes notes;
    const engine::Status st = TGLabelObjectFiler(Owner()).ReadSurface(path, *this, &notes);
    RehookElements();
    DataChanged();
    tellLostPictures(notes);
    return st;
}

void TGBasePanel::tellLostPictures(const LayoutReadNotes& notes) {
    if (!notes.empty())
        dialogs().message(QStringLiteral("Warning"), notes.message(), MessageIcon::Warning);
}

// --- Mouse ----------------------------------------------------------------------------------

void TGBasePanel::ElementMouseDown(TGGraphicControl* element, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                   QPoint elementPos) {
    if (element->Unselectable || !pointing_) {
        SurfaceMouseDown(elementPos + element->pos(), button, mods);
        return;
    }
    if (!(mods & Qt::ShiftModifier))
        frame_->ClearSelection();
    frame_->SelectElement(element);
    frame_->update();
    if (frame_->Count() == 1 && button == Qt::RightButton)
        PopupElementMenu(element, element->mapToGlobal(elementPos));
}

void TGBasePanel::SurfaceMouseDown(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
    setFocus();
    if (button == Qt::RightButton) {
        PopupSurfaceMenu(mapToGlobal(pos));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    banding_ = true;
    bandStart_ = pos;
    setCursor(handPointCursor());
    overlay_->showRect(QRect(pos, pos));
}

void TGBasePanel::SurfaceMouseMove(QPoint pos, Qt::MouseButtons, Qt::KeyboardModifiers) {
    if (banding_)
        overlay_->showRect(QRect(bandStart_, pos).normalized());
    emit SurfaceMouseMoved(pos);
}

void TGBasePanel::SurfaceMouseUp(QPoint pos, Qt::MouseButton, Qt::KeyboardModifiers mods) {
    if (banding_)
        endBand(pos, mods);
}

void TGBasePanel::endBand(QPoint pos, Qt::KeyboardModifiers mods) {
    banding_ = false;
    overlay_->clear();
    unsetCursor();
    // Corners as given, normalised; the band excludes its right and bottom edges.
    const QRect band = QRect(QPoint(std::min(bandStart_.x(), pos.x()), std::min(bandStart_.y(), pos.y())),
                             QPoint(std::max(bandStart_.x(), pos.x()) - 1, std::max(bandStart_.y(), pos.y()) - 1));
    update();
    if (!pointing_) {
        CreateElement(band);
        emit DroppedObjectEvent(band);
        return;
    }
    const bool toggle = mods & Qt::ShiftModifier;
    if (!toggle)
        frame_->ClearSelection();
    for (TGGraphicControl* e : Elements()) {
        if (!sharePixel(band, e->geometry()))
            continue;
        if (toggle && frame_->IndexOf(e) >= 0)
            frame_->DeselectElement(e);
        else
            frame_->SelectElement(e);
    }
}

void TGBasePanel::mousePressEvent(QMouseEvent* e) {
    SurfaceMouseDown(e->position().toPoint(), e->button(), e->modifiers());
}

void TGBasePanel::mouseMoveEvent(QMouseEvent* e) {
    SurfaceMouseMove(e->position().toPoint(), e->buttons(), e->modifiers());
}

void TGBasePanel::mouseReleaseEvent(QMouseEvent* e) {
    SurfaceMouseUp(e->position().toPoint(), e->button(), e->modifiers());
}

void TGBasePanel::ElementDoubleClick(TGGraphicControl* e, QPoint globalPos) {
    if (frame_->Count() <= 1 && pointing_)
        PopupElementMenu(e, globalPos);
}

// --- Keys -----------------------------------------------------------------------------------

bool TGBasePanel::SurfaceKeyDown(int key, Qt::KeyboardModifiers mods) {
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_C)
        Copy();
    else if (ctrl && key == Qt::Key_V)
        Paste();
    else if (ctrl && key == Qt::Key_X)
        Cut();
    else if (key == Qt::Key_Delete)
        Delete();
    else
        return false;
    return true;
}

void TGBasePanel::keyPressEvent(QKeyEvent* e) {
    if (!SurfaceKeyDown(e->key(), e->modifiers()))
        QWidget::keyPressEvent(e);
}

// --- Menus ----------------------------------------------------------------------------------

void TGBasePanel::buildMenu() {
    menu_ = new QMenu(this);
    const struct {
        const char* text;
        void (TGBasePanel::*command)();
    } items[] = {
        {"Bring To Front", &TGBasePanel::BringToFront},
        {"Send To Back", &TGBasePanel::SendToBack},
        {"-", nullptr},
        {"Cut", &TGBasePanel::Cut},
        {"Copy", &TGBasePanel::Copy},
        {"Paste", &TGBasePanel::Paste},
        {"-", nullptr},
        {"Delete", &TGBasePanel::Delete},
        {"-", nullptr},
        {"Align Left", &TGBasePanel::AlignLeft},
        {"Align Right", &TGBasePanel::AlignRight},
        {"Align Tops", &TGBasePanel::AlignTops},
        {"Align Bottoms", &TGBasePanel::AlignBottoms},
        {"-", nullptr},
        {"Center Vertically", &TGBasePanel::CenterVertically},
        {"Center Horizontally", &TGBasePanel::CenterHorizontally},
        {"-", nullptr},
        {"Lock All", &TGBasePanel::LockAll},
        {"Unlock All", &TGBasePanel::UnlockAll},
        {"-", nullptr},
        {"Mark All Selectable", &TGBasePanel::MarkAllSelectable},
        {"Mark All Unselectable", &TGBasePanel::MarkAllUnselectable},
        {"Select All", &TGBasePanel::SelectAll},
        {"-", nullptr},
        {"Font", &TGBasePanel::FontCommand},
    };
    for (const auto& item : items) {
        if (!item.command) {
            menu_->addSeparator();
            continue;
        }
        QAction* a = menu_->addAction(QString::fromLatin1(item.text));
        connect(a, &QAction::triggered, this, [this, command = item.command] {
            (this->*command)();
            update();
        });
    }
    connect(menu_, &QMenu::aboutToShow, this, &TGBasePanel::UpdateSurfaceMenu);
}

QAction* TGBasePanel::SurfaceMenuAction(const QString& text) const {
    for (QAction* a : menu_->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void TGBasePanel::UpdateSurfaceMenu() {
    const bool selected = frame_->Count() > 0;
    for (const char* text : {"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Align Left", "Align Right",
                             "Align Tops", "Align Bottoms", "Center Vertically", "Center Horizontally", "Font"})
        SurfaceMenuAction(QString::fromLatin1(text))->setEnabled(selected);
    SurfaceMenuAction(QStringLiteral("Paste"))->setEnabled(QFile::exists(clipboardFile_));
    const bool any = !Elements().isEmpty();
    SurfaceMenuAction(QStringLiteral("Lock All"))->setEnabled(any);
    SurfaceMenuAction(QStringLiteral("Unlock All"))->setEnabled(any);
}

void TGBasePanel::PopupSurfaceMenu(QPoint globalPos) { menu_->popup(globalPos); }

void TGBasePanel::PopupElementMenu(TGGraphicControl* e, QPoint globalPos) {
    e->Loaded();
    e->ContextMenu()->popup(globalPos);
}

// --- Commands ---------------------------------------------------------------------------------

void TGBasePanel::BringToFront() {
    if (frame_->Count() == 0)
        return;
    frame_->BringToFront();
    overlay_->raise();
    NotifyChanged();
}

void TGBasePanel::SendToBack() {
    if (frame_->Count() == 0)
        return;
    frame_->SendToBack();
    frame_->ClearSelection();
    NotifyChanged();
}

void TGBasePanel::Cut() {
    Copy();
    Delete();
}

void TGBasePanel::copyElements(const QList<TGGraphicControl*>& elements) {
    if (elements.isEmpty())
        return;
    const engine::Status st = TGLabelObjectFiler::WriteElements(clipboardFile_, elements);
    if (!st)
        dialogs().error(QString::fromStdString(st.message()));
}

void TGBasePanel::Copy() { copyElements(frame_->Selection()); }

void TGBasePanel::Paste() {
    const qint64 now = Clock();
    if (lastPaste_ >= 0 && now - lastPaste_ < kPasteGapMs)
        return;
    if (!QFile::exists(clipboardFile_))
        return;
    LayoutReadNotes notes;
    const engine::Status st = TGLabelObjectFiler(Owner(), true).ReadSurface(clipboardFile_, *this, &notes);
    RehookElements();
    NotifyChanged();
    lastPaste_ = Clock();
    if (!st)
        dialogs().error(QString::fromStdString(st.message()));
    tellLostPictures(notes);
}

void TGBasePanel::deleteElements(const QList<TGGraphicControl*>& elements) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        frame_->DeselectElement(*it);
        delete *it;
        NotifyChanged();
    }
}

void TGBasePanel::Delete() { deleteElements(frame_->Selection()); }

void TGBasePanel::AlignLeft() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    int left = width();
    for (TGGraphicControl* e : frame_->Selection())
        left = std::min(left, e->Left());
    for (TGGraphicControl* e : frame_->Selection())
        e->SetLeft(left);
}

void TGBasePanel::AlignRight() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    int right = 0;
    for (TGGraphicControl* e : frame_->Selection())
        right = std::max(right, e->Left() + e->Width());
    for (TGGraphicControl* e : frame_->Selection())
        e->SetLeft(right - e->Width());
}

void TGBasePanel::AlignTops() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    int top = height();
    for (TGGraphicControl* e : frame_->Selection())
        top = std::min(top, e->Top());
    for (TGGraphicControl* e : frame_->Selection())
        e->SetTop(top);
}

void TGBasePanel::AlignBottoms() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    int bottom = 0;
    for (TGGraphicControl* e : frame_->Selection())
        bottom = std::max(bottom, e->Top() + e->Height());
    for (TGGraphicControl* e : frame_->Selection())
        e->SetTop(bottom - e->Height());
}

void TGBasePanel::CenterVertically() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    for (TGGraphicControl* e : frame_->Selection())
        e->SetTop(height() / 2 - e->Height() / 2);
}

void TGBasePanel::CenterHorizontally() {
    if (frame_->Count() == 0)
        return;
    NotifyChanged();
    for (TGGraphicControl* e : frame_->Selection())
        e->SetLeft(width() / 2 - e->Width() / 2);
}

void TGBasePanel::LockAll() {
    for (TGGraphicControl* e : Elements())
        e->Locked = true;
}

void TGBasePanel::UnlockAll() {
    for (TGGraphicControl* e : Elements())
        e->Locked = false;
}

void TGBasePanel::MarkAllSelectable() {
    for (TGGraphicControl* e : Elements())
        e->Unselectable = false;
}

void TGBasePanel::MarkAllUnselectable() {
    for (TGGraphicControl* e : Elements()) {
        e->Unselectable = true;
        frame_->DeselectElement(e);
    }
}

void TGBasePanel::SelectAll() {
    frame_->ClearSelection();
    for (TGGraphicControl* e : Elements())
        if (!e->Unselectable)
            frame_->SelectElement(e);
}

void TGBasePanel::FontCommand() {
    if (frame_->Count() == 0)
        return;
    const std::optional<QFont> chosen = dialogs().chooseFont(Font.toQFont(Font.size(), nullptr));
    if (!chosen)
        return;
    const ElementFont f = ElementFont::fromQFont(*chosen, Font.color());
    for (TGGraphicControl* e : frame_->Selection())
        e->ApplyFont(f);
}

// --- Element menu commands ------------------------------------------------------------------------

void TGBasePanel::ElementBringToFront(TGGraphicControl* e) {
    NotifyChanged();
    e->raise();
    frame_->raise();
    overlay_->raise();
}

void TGBasePanel::ElementSendToBack(TGGraphicControl* e) {
    NotifyChanged();
    e->lower();
    frame_->ClearSelection();
}

void TGBasePanel::ElementCut(TGGraphicControl* e) {
    ElementCopy(e);
    ElementDelete(e);
}

void TGBasePanel::ElementCopy(TGGraphicControl* e) {
    if (frame_->IndexOf(e) >= 0)
        Copy();
    else
        copyElements({e});
}

void TGBasePanel::ElementDelete(TGGraphicControl* e) {
    if (frame_->IndexOf(e) >= 0)
        Delete();
    else
        deleteElements({e});
}

void TGBasePanel::ElementClone(TGGraphicControl* e) {
    engine::Result<TGGraphicControl*> copy = TGLabelObjectFiler::Clone(*e, *this);
    if (!copy) {
        dialogs().error(QString::fromStdString(copy.message()));
        return;
    }
    TGGraphicControl* c = *copy;
    c->SetTop(e->Top() + 25);
    c->raise();
    DataChanged();
    if (frame_->IndexOf(e) >= 0) {
        frame_->DeselectElement(e);
        frame_->SelectElement(c);
    }
    RehookElements();
    NotifyChanged();
}

void TGBasePanel::ElementCenterVertically(TGGraphicControl* e) {
    e->SetTop(height() / 2 - e->Height() / 2);
    NotifyChanged();
}

void TGBasePanel::ElementCenterHorizontally(TGGraphicControl* e) {
    e->SetLeft(width() / 2 - e->Width() / 2);
    NotifyChanged();
}

void TGBasePanel::ElementMarkUnselectable(TGGraphicControl* e) {
    e->Unselectable = true;
    frame_->DeselectElement(e);
}

}  // namespace qorvel::layout
