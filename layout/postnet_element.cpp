#include "layout/postnet_element.h"

#include "layout/data_panel.h"
#include "layout/postnet.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QPainter>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

TGPostNetBarCode::TGPostNetBarCode(QWidget* parent) : TGGraphicControl(parent) {
    resize(BarCodeBitmap().size());
}

const QImage& TGPostNetBarCode::BarCodeBitmap() {
    // An 11-digit code's 62 bars spread over the picture's width.
    static const QImage picture = [] {
        QImage img(270, 16, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QString bars = postNetBarString(*postNetCode(QStringLiteral("12345-6789"), QStringLiteral("12"),
                                                           pnbc11Digit));
        const double pitch = (img.width() - 2.0) / (bars.size() - 1);
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const int x = int(std::lround(i * pitch));
            const int top = bars[i] == QLatin1Char('F') ? 0 : 9;
            p.fillRect(QRect(x, top, 2, img.height() - top), Qt::black);
        }
        return img;
    }();
    return picture;
}

std::optional<QString> TGPostNetBarCode::Code() const { return postNetCode(zip_, address_, type_); }

void TGPostNetBarCode::RefreshData() {
    const auto* panel = qobject_cast<TGDataPanel*>(parentWidget());
    address_ = panel ? panel->FieldText(addressField_) : QString();
    zip_ = panel ? panel->FieldText(zipField_) : QString();
    if (!SurfacePrinting())
        update();
}

void TGPostNetBarCode::PaintScreen(QPainter& p) {
    const QImage& picture = BarCodeBitmap();
    const QSize wanted = Scale() == 1.0f ? picture.size()
                                         : QSize(units::roundHalfEven(picture.width() * double(Scale())),
                                                 units::roundHalfEven(picture.height() * double(Scale())));
    if (size() != wanted)
        FitSize(wanted.width(), wanted.height());
    p.drawImage(rect(), picture);
}

void TGPostNetBarCode::PrintTo(print::TBaseReport& report, double x, double y) {
    const std::optional<QString> code = Code();
    if (!code)
        return;
    report.SetBrush(qRgb(0, 0, 0), print::BrushStyle::Solid);
    report.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, 1);
    const double x0 = x + Left() / kLayoutPixelsPerInch, y0 = y + Top() / kLayoutPixelsPerInch;
    for (const QRectF& bar : postNetBarRects(postNetBarString(*code)))
        report.Rectangle(x0 + bar.left(), y0 + bar.top(), x0 + bar.right(), y0 + bar.bottom());
}

}  // namespace qorvel::layout
