#include "layout/fim_element.h"

#include "layout/fim.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QMenu>
#include <QPainter>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

namespace {
constexpr double kSideInches = 0.625;
}

TGFIMBarCode::TGFIMBarCode(QWidget* parent) : TGGraphicControl(parent) {
    // 0.625 inch wide and as high as the bars until its first paint.
    resize(int(kLayoutPixelsPerInch * kSideInches), int(kLayoutPixelsPerInch * kFimBarHeight));
}

void TGFIMBarCode::SetFIMType(TFIMBarCodeType t) {
    type_ = t;
    update();
}

int TGFIMBarCode::ScreenSide() const { return int(kLayoutPixelsPerInch * kSideInches * double(Scale())); }
int TGFIMBarCode::ScreenBarWidth() const { return int(kLayoutPixelsPerInch * kFimPositionWidth * double(Scale())); }
int TGFIMBarCode::ScreenBarHeight() const { return int(kLayoutPixelsPerInch * kFimBarHeight * double(Scale())); }

void TGFIMBarCode::PaintScreen(QPainter& p) {
    const int side = ScreenSide();
    if (size() != QSize(side, side))
        SetBounds(Left(), Top(), side, side);
    const int w = ScreenBarWidth(), h = ScreenBarHeight();
    for (int position : fimBarPositions(type_))
        p.fillRect(QRect((position - 1) * w, 0, w, h), Qt::black);
}

void TGFIMBarCode::PrintTo(print::TBaseReport& report, double x, double y) {
    report.SetBrush(qRgb(0, 0, 0), print::BrushStyle::Solid);
    // A pen left by another element (a wide coloured outline) would make the bars
    // unreadable to a sorter.
    report.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, 1);
    const double x0 = x + Left() / kLayoutPixelsPerInch, y0 = y + Top() / kLayoutPixelsPerInch;
    for (const QRectF& bar : fimBarRects(type_))
        report.Rectangle(x0 + bar.left(), y0 + bar.top(), x0 + bar.right(), y0 + bar.bottom());
}

void TGFIMBarCode::BuildMenu(QMenu& m) {
    m.addSeparator();
    const struct {
        const char* text;
        TFIMBarCodeType type;
    } items[] = {{"Set FIM to Type A", fimTypeA}, {"Set FIM to Type B", fimTypeB}, {"Set FIM to Type C", fimTypeC}};
    for (const auto& item : items)
        AddMenuItem(m, QString::fromLatin1(item.text), [this, t = item.type] {
            Changed();
            SetFIMType(t);
        }, true);
}

void TGFIMBarCode::UpdateMenu() {
    CheckMenuItems({{"Set FIM to Type A", type_ == fimTypeA},
                    {"Set FIM to Type B", type_ == fimTypeB},
                    {"Set FIM to Type C", type_ == fimTypeC}});
}

}  // namespace qorvel::layout
