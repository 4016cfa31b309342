#pragma once

#include "engine/status.h"
#include "layout/element_font.h"
#include "layout/element_types.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

class QMenu;
class QAction;

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::layout {

class TGGraphicControl;
class TGHandle;
class SurfaceOverlay;
struct LayoutReadNotes;

// The design surface: shows the paper shape of a layout, holds its elements as
// child widgets in stacking order, and lets the user select, move, resize, align,
// stack, copy and delete them with the mouse, the keyboard and two context menus.
// Lengths are surface pixels at the current zoom (Scale); at zoom 1 they are
// layout pixels, 96 to the inch.
class TGBasePanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Pointing READ Pointing WRITE SetPointing)
    Q_PROPERTY(bool DrawOutline READ DrawOutline WRITE SetDrawOutline)
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(QImage ColorPicture READ ColorPicture WRITE SetColorPicture)
    Q_PROPERTY(bool Printing READ Printing WRITE SetPrinting)
    Q_PROPERTY(qorvel::layout::TLabelShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(qorvel::layout::TGridSize GridSize READ GridSize WRITE SetGridSize)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
    Q_PROPERTY(bool SnapToGrid READ SnapToGrid WRITE SetSnapToGrid)

public:
    explicit TGBasePanel(QWidget* parent = nullptr);
    ~TGBasePanel() override;

    // --- Properties --------------------------------------------------------------------
    bool Pointing() const { return pointing_; }
    void SetPointing(bool on) { pointing_ = on; }
    bool DrawOutline() const { return drawOutline_; }
    void SetDrawOutline(bool on);
    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& image);
    QImage ColorPicture() const { return colorPicture_; }
    void SetColorPicture(const QImage& image);
    bool Printing() const { return printing_; }
    void SetPrinting(bool on) { printing_ = on; }
    TLabelShapeType Shape() const { return shape_; }
    void SetShape(TLabelShapeType shape);
    TGridSize GridSize() const { return gridSize_; }
    void SetGridSize(TGridSize size);
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool on);
    bool SnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(bool on);

    // The font new text elements get and the "Font" command starts from.
    ElementFont Font;

    float Scale() const { return scale_; }
    // Who owns the element names (the design window; the surface itself by default).
    QObject* Owner() const { return owner_ ? owner_ : const_cast<TGBasePanel*>(this); }
    void SetOwner(QObject* owner) { owner_ = owner; }
    TGHandle* Frame() const { return frame_; }
    // Dotted feedback over everything: the rubber band, drags and nudges.
    SurfaceOverlay* Overlay() const { return overlay_; }
    // Every element, back to front.
    QList<TGGraphicControl*> Elements() const;
    // The selection, in the order it was made.
    QList<TGGraphicControl*> Selection() const;
    QString ClipboardFile() const { return clipboardFile_; }
    QString TempFile() const { return tempFile_; }

    // --- Operations ---------------------------------------------------------------------
    // Writes every element at zoom 1 through the layout filer (layout_filer.h).
    engine::Status SaveLayout(const QString& path);
    // Adds the elements of a layout file; nothing happens when the file is missing.
    engine::Status LoadLayout(const QString& path);
    void ClearElements();
    void SetZoom(float scale);
    // Places a new element (see UniqueName) and raises the change notification.
    void AddElement(TGGraphicControl* element, const QRect& rect);
    void RehookElements();
    virtual void PrintElements(print::TBaseReport& report, double x, double y);
    virtual void DataChanged() {}
    void PrepareAllForSave();
    void AdvanceAll();
    void RestartAll();
    virtual void PullElementsInside();
    virtual void DropStrayElements();
    // The concrete surface creates the element of its active drawing tool.
    virtual void CreateElement(const QRect&) {}
    // Where a drawing tool puts its new element: the dragged rectangle, at least 25
    // pixels wide (else 50) and 15 high, so a click still makes one to see and grab.
    static QRect NewElementRect(const QRect& dragged);
    virtual void ElementMouseDown(TGGraphicControl* element, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                  QPoint elementPos);
    // prefix + the first n from 1 to 1000 that names nothing of the owner; else empty.
    QString UniqueName(const QString& prefix) const;
    // A design window gives the surface a new size (a layout change).
    void SetSurfaceSize(QSize size);
    // The change notification: LabelChangedEvent, except while zooming.
    void NotifyChanged();
    // Refits the selection frame once the current event has been handled.
    void RefitFrameLater();

    // --- Commands of the surface menu (each acts on the selection) ------------------------
    void BringToFront();
    void SendToBack();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void AlignLeft();
    void AlignRight();
    void AlignTops();
    void AlignBottoms();
    void CenterVertically();
    void CenterHorizontally();
    void LockAll();
    void UnlockAll();
    void MarkAllSelectable();
    void MarkAllUnselectable();
    void SelectAll();
    void FontCommand();

    // --- The same for one element, as its own menu offers them -------------------------------
    void ElementBringToFront(TGGraphicControl* e);
    void ElementSendToBack(TGGraphicControl* e);
    void ElementCut(TGGraphicControl* e);
    void ElementCopy(TGGraphicControl* e);
    void ElementDelete(TGGraphicControl* e);
    void ElementClone(TGGraphicControl* e);
    void ElementCenterVertically(TGGraphicControl* e);
    void ElementCenterHorizontally(TGGraphicControl* e);
    void ElementMarkUnselectable(TGGraphicControl* e);

    QMenu* SurfaceMenu() const { return menu_; }
    QAction* SurfaceMenuAction(const QString& text) const;
    // Sets the enabled state of the surface menu's items for the current selection.
    void UpdateSurfaceMenu();
    void PopupSurfaceMenu(QPoint globalPos);
    void PopupElementMenu(TGGraphicControl* e, QPoint globalPos);

    // Milliseconds, for the paste rule; tests replace it.
    std::function<qint64()> Clock;

    // Mouse and keys arriving at an element or the frame, in surface coordinates.
    void SurfaceMouseDown(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void SurfaceMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void SurfaceMouseUp(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void ElementDoubleClick(TGGraphicControl* e, QPoint globalPos);
    bool SurfaceKeyDown(int key, Qt::KeyboardModifiers mods);
    // The element under a surface point (topmost), or nullptr.
    TGGraphicControl* ElementAt(QPoint pos) const;
    // Draws the surface background (paper, art, outline, grid) into an image.
    void PaintBackground(QPainter& painter) const;

signals:
    void LabelChangedEvent();
    void DroppedObjectEvent(QRect rect);
    // The mouse moved over the surface or one of its elements (surface coordinates).
    void SurfaceMouseMoved(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The paper's shape as a clip path.
    QPainterPath ShapePath() const;

private:
    void buildMenu();
    void moveElement(TGGraphicControl* e, int left, int top);
    void deleteElements(const QList<TGGraphicControl*>& elements);
    void copyElements(const QList<TGGraphicControl*>& elements);
    void endBand(QPoint pos, Qt::KeyboardModifiers mods);
    // Tells the user which elements lost their picture while being read.
    static void tellLostPictures(const LayoutReadNotes& notes);

    bool pointing_ = true, drawOutline_ = false, printing_ = false, showGrid_ = false, snapToGrid_ = false;
    QImage picture_, colorPicture_;
    TLabelShapeType shape_ = lsRoundRect;
    TGridSize gridSize_ = gs4x4;
    float scale_ = 1.0f;
    bool zooming_ = false;
    QObject* owner_ = nullptr;
    TGHandle* frame_ = nullptr;
    SurfaceOverlay* overlay_ = nullptr;
    QMenu* menu_ = nullptr;
    bool banding_ = false;
    QPoint bandStart_;
    QString clipboardFile_, tempFile_;
    qint64 lastPaste_ = -1;
    bool refitQueued_ = false;
};

}  // namespace qorvel::layout
