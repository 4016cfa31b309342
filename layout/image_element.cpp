#include "layout/image_element.h"

#include "data/dialog_service.h"
#include "layout/load_image_dialog.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QDir>
#include <QMenu>
#include <QPainter>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

TGImage::TGImage(QWidget* parent) : TGGraphicControl(parent) { resize(105, 105); }

void TGImage::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on)
        stretch_ = false;
    update();
}

void TGImage::SetStretch(bool on) {
    stretch_ = on;
    if (on)
        autoSize_ = false;
    update();
}

void TGImage::applyAutoSize() {
    const QSize natural = picture_.size();
    if (autoSize_ && Scale() == 1.0f && natural.width() > 0 && natural.height() > 0 && natural != size())
        SetBounds(Left(), Top(), natural.width(), natural.height());
}

void TGImage::SetPicture(const ElementPicture& picture) {
    picture_ = picture;
    applyAutoSize();
    // Only a bitmap covering the whole element hides what lies below it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 picture_.kind() == ElementPicture::Kind::Bitmap && picture_.size() == size());
    update();
}

void TGImage::PaintScreen(QPainter& p) {
    applyAutoSize();
    if (picture_.isNull()) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, Width() - 1, Height() - 1));
        return;
    }
    if (stretch_ || Scale() != 1.0f)
        picture_.draw(p, QRectF(rect()));
    else
        picture_.draw(p, QRectF(QPointF(0, 0), QSizeF(picture_.size())));
}

void TGImage::PrintTo(print::TBaseReport& report, double x, double y) {
    const double ppi = kLayoutPixelsPerInch;
    const double x1 = x + Left() / ppi, y1 = y + Top() / ppi;
    const double x2 = x + (Left() + Width()) / ppi, y2 = y + (Top() + Height()) / ppi;
    switch (picture_.kind()) {
    case ElementPicture::Kind::Bitmap: report.PrintBitmapRect(x1, y1, x2, y2, picture_.toImage()); break;
    case ElementPicture::Kind::Metafile: {
        // Drawn at a print resolution (bounded, so a huge element cannot exhaust memory).
        const QSize pixels(std::clamp(int((x2 - x1) * kMetafilePrintDpi), 1, 6000),
                           std::clamp(int((y2 - y1) * kMetafilePrintDpi), 1, 6000));
        report.StretchDraw(report.CreateRect(x1, y1, x2, y2), picture_.toImage(pixels));
        break;
    }
    case ElementPicture::Kind::Icon:
    case ElementPicture::Kind::None: break;
    }
}

// --- Menu ---------------------------------------------------------------------------------

void TGImage::BuildMenu(QMenu& m) {
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Load Image From Disk"), [this] { LoadImageCommand(); });
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Stretch to Fit"), [this] {
        SetStretch(!stretch_);
        Changed();
    }, true);
    AddMenuItem(m, QStringLiteral("AutoSize"), [this] {
        SetAutoSize(!autoSize_);
        Changed();
    }, true);
}

void TGImage::UpdateMenu() { CheckMenuItems({{"Stretch to Fit", stretch_}, {"AutoSize", autoSize_}}); }

void TGImage::LoadImageCommand() {
    const QString remembered = QDir::currentPath();
    TLoadImageDialog dialog(stretch_, autoSize_);
    if (dialogs().showWindow(dialog) && !dialog.fileName().isEmpty()) {
        engine::Result<ElementPicture> loaded = ElementPicture::fromFile(dialog.fileName());
        stretch_ = dialog.stretch();
        autoSize_ = dialog.autoSize();
        if (loaded) {
            SetPicture(*loaded);
        } else {
            dialogs().error(QStringLiteral("Error loading file!"));
            SetPicture(ElementPicture());
        }
        Changed();
    }
    QDir::setCurrent(remembered);
}

}  // namespace qorvel::layout
