#include "layout/shape_element.h"

#include "print/base_report.h"
#include "print/units.h"

#include <QMenu>
#include <QPainter>
#include <cmath>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

TGLabelShapes::TGLabelShapes(QWidget* parent) : TGGraphicControl(parent) { resize(25, 25); }

void TGLabelShapes::SetTransparent(bool on) {
    transparent_ = on;
    brush_.setStyle(on ? bsClear : bsSolid);
    update();
}

void TGLabelShapes::SetBrush(const ElementBrush& brush) {
    brush_ = brush;
    update();
}

void TGLabelShapes::SetPen(const ElementPen& pen) {
    pen_ = pen;
    update();
}

void TGLabelShapes::SetRoundPerc(int percent) {
    roundPerc_ = percent;
    update();
}

void TGLabelShapes::SetShape(TShapeType shape) {
    shape_ = shape;
    update();
}

int TGLabelShapes::ScreenPenWidth() const {
    if (Scale() == 1.0f)
        return pen_.width();
    const int w = units::roundHalfEven(pen_.width() * double(Scale()));
    return w <= 0 && pen_.width() > 0 ? 1 : w;
}

int TGLabelShapes::CornerDiameter() const { return int(roundPerc_ * 0.01 * std::max(Width(), Height())); }

void TGLabelShapes::PaintScreen(QPainter& p) {
    // The outline runs inside the element: a pen w wide is centred on the box from
    // w div 2 to the far side less w - w div 2.
    const int w = std::max(1, ScreenPenWidth()), h = w / 2;
    const double o = w % 2 ? 0.5 : 0.0;
    const QRectF box(QPointF(h + o, h + o), QPointF(Width() + h - w + o, Height() + h - w + o));
    p.setPen(screenPen(pen_, w));
    p.setBrush(screenBrush(brush_));
    switch (shape_) {
    case stRectangle:
    case stSquare: p.drawRect(box); break;
    case stRoundRect:
    case stRoundSquare: {
        p.setRenderHint(QPainter::Antialiasing, true);
        const double r = CornerDiameter() / 2.0;
        p.drawRoundedRect(box, r, r);
        break;
    }
    case stEllipse:
    case stCircle:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawEllipse(box);
        break;
    }
}

void TGLabelShapes::PrintTo(print::TBaseReport& report, double x, double y) {
    const double ppi = kLayoutPixelsPerInch;
    report.SetPen(pen_.color().toRgb(), printPenStyle(pen_.style()), -int(pen_.width() / ppi * 100));
    report.SetBrush(brush_.color().toRgb(), printBrushStyle(brush_.style()));
    const double x1 = x + Left() / ppi, y1 = y + Top() / ppi;
    const double x2 = x + (Left() + Width()) / ppi, y2 = y + (Top() + Height()) / ppi;
    switch (shape_) {
    case stRectangle:
    case stSquare: report.Rectangle(x1, y1, x2, y2); break;
    case stRoundRect:
    case stRoundSquare: {
        const double corner = roundPerc_ * 0.01 * std::max(x2 - x1, y2 - y1);
        report.RoundRect(x1, y1, x2, y2, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle: report.Ellipse(x1, y1, x2, y2); break;
    }
}

// --- Menu ---------------------------------------------------------------------------------

void TGLabelShapes::BuildMenu(QMenu& m) {
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Background Color"), [this] { BackgroundColorCommand(); });
    AddMenuItem(m, QStringLiteral("Line Color"), [this] { LineColorCommand(); });
    AddLineThicknessMenu(m, [this](int n) {
        pen_.setWidth(n);
        update();
    });
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Transparent"), [this] {
        SetTransparent(!transparent_);
        Changed();
    }, true);
    // Only a shape that was rounded when it was loaded gets the rounding items.
    if (roundedWhenLoaded_) {
        m.addSeparator();
        QMenu* sub = m.addMenu(QStringLiteral("Degree of Rounding"));
        for (int percent = 20; percent <= 80; percent += 10)
            AddMenuItem(*sub, QStringLiteral("%1 %").arg(percent), [this, percent] {
                SetRoundPerc(percent);
                Changed();
            });
    }
}

void TGLabelShapes::UpdateMenu() {
    CheckLineThickness(pen_.width());
    CheckMenuItems({{"Transparent", transparent_}});
}

void TGLabelShapes::BackgroundColorCommand() {
    ElementColor c = brush_.color();
    if (!ChooseColor(c))
        return;
    brush_.setColor(c);
    Changed();
    SetTransparent(false);
}

void TGLabelShapes::LineColorCommand() {
    ElementColor c = pen_.color();
    if (!ChooseColor(c))
        return;
    pen_.setColor(c);
    Changed();
    update();
}

}  // namespace qorvel::layout
