#pragma once

#include "layout/element_pen.h"
#include "layout/element_types.h"
#include "layout/graphic_control.h"

namespace qorvel::layout {

// A rectangle, rounded rectangle or ellipse with an outline and a fill.
class TGLabelShapes : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(qorvel::layout::ElementBrush Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(qorvel::layout::ElementPen Pen READ Pen WRITE SetPen)
    Q_PROPERTY(int RoundPerc READ RoundPerc WRITE SetRoundPerc)
    Q_PROPERTY(qorvel::layout::TShapeType Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("default:RoundPerc", "25")
    Q_CLASSINFO("default:Shape", "stRectangle")

public:
    Q_INVOKABLE explicit TGLabelShapes(QWidget* parent = nullptr);

    // True: the brush is clear; false: solid.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    const ElementBrush& Brush() const { return brush_; }
    void SetBrush(const ElementBrush& brush);
    const ElementPen& Pen() const { return pen_; }
    void SetPen(const ElementPen& pen);
    // Corner size of rounded kinds in percent of the larger side.
    int RoundPerc() const { return roundPerc_; }
    void SetRoundPerc(int percent);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    bool Rounded() const { return shape_ == stRoundRect || shape_ == stRoundSquare; }

    // The outline width on screen at the element's zoom (at least 1 for a pen of any width).
    int ScreenPenWidth() const;
    // The corner diameter on screen.
    int CornerDiameter() const;

    void UpdateMenu() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

    void BackgroundColorCommand();
    void LineColorCommand();

protected:
    void BuildMenu(QMenu& menu) override;
    void RememberMenuState() override { roundedWhenLoaded_ = Rounded(); }

private:
    bool roundedWhenLoaded_ = false;
    bool transparent_ = false;
    ElementBrush brush_;
    ElementPen pen_;
    int roundPerc_ = 25;
    TShapeType shape_ = stRectangle;
};

// The shape element of report bands; it behaves exactly like TGLabelShapes.
class Trpshapes : public TGLabelShapes {
    Q_OBJECT

public:
    Q_INVOKABLE explicit Trpshapes(QWidget* parent = nullptr) : TGLabelShapes(parent) {}
};

}  // namespace qorvel::layout
