#pragma once

#include "layout/element_pen.h"
#include "layout/element_types.h"
#include "layout/graphic_control.h"

namespace qorvel::layout {

// A straight line along one edge of the element or across it.
class TGLineShape : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TLineStyle LineStyle READ LineStyle WRITE SetLineStyle)
    Q_PROPERTY(qorvel::layout::ElementPen Pen READ Pen WRITE SetPen)
    Q_CLASSINFO("default:LineStyle", "stHorizontal")

public:
    Q_INVOKABLE explicit TGLineShape(QWidget* parent = nullptr);

    TLineStyle LineStyle() const { return lineStyle_; }
    void SetLineStyle(TLineStyle style);
    const ElementPen& Pen() const { return pen_; }
    void SetPen(const ElementPen& pen);

    // The line's ends on screen, in element pixels (the pen centred on them).
    QLineF ScreenLine() const;
    int ScreenPenWidth() const;

    void UpdateMenu() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

    void ColorCommand();
    // A horizontal line spans the surface's width, a vertical one its height.
    void StretchToEdgesCommand();

protected:
    void BuildMenu(QMenu& menu) override;

private:
    TLineStyle lineStyle_ = stHorizontal;
    ElementPen pen_;
};

}  // namespace qorvel::layout
