#include "layout/element_pen.h"

#include "print/report_ops.h"

namespace qorvel::layout {

QPen screenPen(const ElementPen& pen, int pixels) {
    if (pen.style() == psClear)
        return Qt::NoPen;
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    QPen p(pen.color().toQColor(), std::max(1, pixels), kStyles[pen.style()], Qt::FlatCap, Qt::MiterJoin);
    return p;
}

QBrush screenBrush(const ElementBrush& brush) {
    static const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                             Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                             Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(brush.color().toQColor(), kStyles[brush.style()]);
}

print::PenStyle printPenStyle(TPenStyle style) {
    switch (style) {
    case psSolid:
    case psInsideFrame: return print::PenStyle::Solid;
    case psDash: return print::PenStyle::Dash;
    case psDot: return print::PenStyle::Dot;
    case psDashDot: return print::PenStyle::DashDot;
    case psDashDotDot: return print::PenStyle::DashDotDot;
    case psClear: return print::PenStyle::Clear;
    }
    return print::PenStyle::Solid;
}

print::BrushStyle printBrushStyle(TBrushStyle style) {
    // The canvas numbers its brush styles as layout files name them.
    return print::BrushStyle(int(style));
}

}  // namespace qorvel::layout
