#pragma once

#include "layout/element_font.h"
#include "layout/element_types.h"

#include <QRect>
#include <functional>
#include <initializer_list>
#include <QWidget>

class QMenu;
class QAction;

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::layout {

class ElementCanvas;
class TGBasePanel;

// The base of every layout element. An element is a child widget of its design
// surface; its published properties (Q_PROPERTY, in declaration order from this
// class down) are what layout files store, and "default:NAME" class infos give the
// values a file leaves out. Name is the object name and is kept apart.
class TGGraphicControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Cursor READ CursorNumber WRITE SetCursorNumber)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("default:Tag", "0")
    Q_CLASSINFO("default:Cursor", "0")

public:
    Q_INVOKABLE explicit TGGraphicControl(QWidget* parent = nullptr);
    ~TGGraphicControl() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    // Every move and resize comes here and ends in BoundsChanged().
    void SetBounds(int left, int top, int width, int height);
    // An element whose size is its picture's at the zoom fits itself to it: no change
    // to the layout (its size at zoom 1 stays the picture's), so Save is not offered
    // when zooming rounds the picture a pixel other than the surface rounded the box.
    void FitSize(int width, int height);
    void SetBounds(const QRect& r) { SetBounds(r.x(), r.y(), r.width(), r.height()); }
    QRect BoundsRect() const { return geometry(); }
    int CursorNumber() const { return cursorNumber_; }
    void SetCursorNumber(int n) { cursorNumber_ = n; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);

    // Not stored: an element that stays put when the selection moves, and one that
    // clicks go through to the surface.
    bool Locked = false;
    bool Unselectable = false;

    float Scale() const { return scale_; }
    void SetScale(float scale) { scale_ = scale; }

    // The surface the element lies on, or nullptr.
    TGBasePanel* Surface() const;
    // The context menu of a loaded element (nullptr before Loaded()). It is built
    // when first asked for, from what the element was when it was loaded.
    QMenu* ContextMenu() const;
    QAction* MenuAction(const QString& text) const;

    // Called when the element has been read from a layout file or drawn with a tool.
    // A filer calls SetReading(true) before it sets the properties of an element it
    // reads; Loaded() ends that state.
    void Loaded();
    void SetReading(bool on) { reading_ = on; }
    bool Reading() const { return reading_; }

    // --- Operations the surface calls ------------------------------------------------
    virtual void BoundsChanged();
    virtual void UpdateMenu() {}
    virtual void ApplyFont(const ElementFont&) {}
    virtual void RefreshData() {}
    virtual void PrepareSave() {}
    virtual void NextRecord() {}
    virtual void FirstRecord() {}
    // Draws the element with its origin at (x, y) inches.
    virtual void PrintTo(print::TBaseReport& report, double x, double y);
    // The one paint routine of the kind, for screen and paper alike.
    virtual void PaintOn(ElementCanvas&) {}
    // The design view's paint: PaintOn a canvas over the painter, unless a kind paints
    // the screen its own way (shapes, lines and pictures have their own pixel rules).
    virtual void PaintScreen(QPainter& painter);

    // Draws the sizing handles (the selection frame asks for them); `offset` is the
    // element's position on the painter.
    void PaintHandles(QPainter& painter, QPoint offset, bool single, QColor color) const;

protected:
    // Kinds append their own items after the common ones.
    virtual void BuildMenu(QMenu&) {}
    // Called by Loaded(): a kind whose menu depends on its state at that moment
    // (rounded shapes) remembers it here.
    virtual void RememberMenuState() {}
    QAction* AddMenuItem(QMenu& menu, const QString& text, std::function<void()> run, bool checkable = false);
    // "Alignment" with "Left", "Center", "Right"; each sets it and notifies.
    void AddAlignmentMenu(QMenu& menu, std::function<void(TAlignment)> set);
    // "Line Thickness" with "1 Point" to "10 Point"; each sets the width and notifies.
    void AddLineThicknessMenu(QMenu& menu, std::function<void(int)> set);
    // Checks the "n Point" item of the width.
    void CheckLineThickness(int width) const;
    // Sets the check marks of the items named.
    struct Check {
        const char* text;
        bool on;
    };
    void CheckMenuItems(std::initializer_list<Check> checks) const;
    // The colour dialog starting from `color`; true, with `color` set, when one was chosen.
    static bool ChooseColor(ElementColor& color);
    // The surface's change notification.
    void Changed();
    // The surface is printing (it shows record values and no placeholders).
    bool SurfacePrinting() const;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int tag_ = 0;
    int cursorNumber_ = 0;
    QString hint_;
    float scale_ = 1.0f;
    void buildMenu();
    QMenu* menu_ = nullptr;
    bool loaded_ = false;
    QRect lastBounds_;
    bool boundsKnown_ = false;
    bool reading_ = false;
};

}  // namespace qorvel::layout
