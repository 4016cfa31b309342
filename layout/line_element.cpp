#include "layout/line_element.h"

#include "layout/base_panel.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QMenu>
#include <QPainter>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

TGLineShape::TGLineShape(QWidget* parent) : TGGraphicControl(parent) { resize(10, 10); }

void TGLineShape::SetLineStyle(TLineStyle style) {
    lineStyle_ = style;
    update();
}

void TGLineShape::SetPen(const ElementPen& pen) {
    pen_ = pen;
    update();
}

int TGLineShape::ScreenPenWidth() const {
    return std::max(1, units::roundHalfEven(pen_.width() * double(Scale())));
}

QLineF TGLineShape::ScreenLine() const {
    const int w = ScreenPenWidth(), h = w / 2;
    switch (lineStyle_) {
    case stHorizontal: return QLineF(h, h, Width() + h - w + 1, h);
    case stVertical: return QLineF(h, h, h, h + Height() - w + 1);
    case stAngleSlopingUp: return QLineF(Width(), 0, 0, Height());
    case stAngleSlopingDown: return QLineF(0, 0, Width(), Height());
    }
    return {};
}

void TGLineShape::PaintScreen(QPainter& p) {
    const int w = ScreenPenWidth();
    QLineF line = ScreenLine();
    const bool straight = lineStyle_ == stHorizontal || lineStyle_ == stVertical;
    if (straight) {
        // The pen covers whole pixels across the line, from the first end up to (not
        // including) the second.
        const double o = w % 2 ? 0.5 : 0.0;
        if (lineStyle_ == stHorizontal)
            line.translate(0, o);
        else
            line.translate(o, 0);
    } else {
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    p.setPen(screenPen(pen_, w));
    p.drawLine(line);
}

void TGLineShape::PrintTo(print::TBaseReport& report, double x, double y) {
    const double ppi = kLayoutPixelsPerInch;
    const int w = pen_.width();
    report.SetPen(pen_.color().toRgb(), printPenStyle(pen_.style()), -w);
    const double x1 = x + Left() / ppi, x2 = x + (Left() + Width()) / ppi;
    const double ya = y + (Top() + w / 2) / ppi, yb = y + (Top() + Height() + w / 2) / ppi;
    switch (lineStyle_) {
    case stHorizontal:
        report.MoveTo(x1, ya);
        report.LineTo(x2, ya);
        break;
    case stVertical:
        report.MoveTo(x1, ya);
        report.LineTo(x1, yb);
        break;
    case stAngleSlopingUp:
        report.MoveTo(x1, yb);
        report.LineTo(x2, ya);
        break;
    case stAngleSlopingDown:
        report.MoveTo(x1, ya);
        report.LineTo(x2, yb);
        break;
    }
}

// --- Menu ---------------------------------------------------------------------------------

void TGLineShape::BuildMenu(QMenu& m) {
    m.addSeparator();
    QMenu* style = m.addMenu(QStringLiteral("Style"));
    const struct {
        const char* text;
        TLineStyle value;
    } styles[] = {{"Horizontal", stHorizontal},
                  {"Vertical", stVertical},
                  {"Angled Sloping Up", stAngleSlopingUp},
                  {"Angled Sloping Down", stAngleSlopingDown}};
    for (const auto& s : styles)
        AddMenuItem(*style, QString::fromLatin1(s.text), [this, v = s.value] {
            Changed();
            SetLineStyle(v);
        }, true);
    AddMenuItem(m, QStringLiteral("Color"), [this] { ColorCommand(); });
    AddLineThicknessMenu(m, [this](int n) {
        pen_.setWidth(n);
        update();
    });
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Streth To Edges"), [this] { StretchToEdgesCommand(); });
}

void TGLineShape::UpdateMenu() {
    CheckLineThickness(pen_.width());
    CheckMenuItems({{"Horizontal", lineStyle_ == stHorizontal},
                    {"Vertical", lineStyle_ == stVertical},
                    {"Angled Sloping Up", lineStyle_ == stAngleSlopingUp},
                    {"Angled Sloping Down", lineStyle_ == stAngleSlopingDown}});
}

void TGLineShape::ColorCommand() {
    ElementColor c = pen_.color();
    if (!ChooseColor(c))
        return;
    pen_.setColor(c);
    Changed();
    update();
}

void TGLineShape::StretchToEdgesCommand() {
    const TGBasePanel* s = Surface();
    if (!s)
        return;
    if (lineStyle_ == stHorizontal)
        SetBounds(0, Top(), s->width(), Height());
    else if (lineStyle_ == stVertical)
        SetBounds(Left(), 0, Width(), s->height());
    update();
}

}  // namespace qorvel::layout
