#include "layout/imb_element.h"

#include "data/dialog_service.h"
#include "layout/base_panel.h"
#include "layout/data_panel.h"
#include "layout/imb_dialog.h"
#include "layout/intelligent_mail.h"
#include "layout/mailer_profile.h"
#include "layout/record_source.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QFont>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace qorvel::layout {

using units::kLayoutPixelsPerInch;

namespace {

// The codes the design view shows: the first of the published worked examples.
const QString kPictureTracking = QStringLiteral("01234567094987654321");
const QString kPictureRouting = QStringLiteral("01234567891");

TGDataPanel* dataPanelOf(const QWidget* w) { return qobject_cast<TGDataPanel*>(w->parentWidget()); }

}  // namespace

QString imbHumanReadable(const QString& tracking, const QString& routing) {
    QString text = tracking;
    if (const std::optional<ImbTracking> f = splitImbTracking(tracking))
        text = QStringList{f->barcodeId, f->serviceType, f->mailerId, f->serial}.join(QLatin1Char(' '));
    if (routing.isEmpty())
        return text;
    QString zip = routing.left(5);
    if (routing.size() >= 9)
        zip += QLatin1Char('-') + routing.mid(5, 4);
    if (routing.size() == 11)
        zip += QLatin1Char('-') + routing.mid(9);
    return text + QLatin1Char(' ') + zip;
}

TGIMBarCode::TGIMBarCode(QWidget* parent) : TGGraphicControl(parent) { resize(BarCodeBitmap().size()); }

const QImage& TGIMBarCode::BarCodeBitmap() {
    // 65 bars a little over 4 pixels apart: as long and as high as the printed bars.
    static const QImage picture = [] {
        const QString bars = *intelligentMailBars(kPictureTracking, kPictureRouting);
        QImage img(int(std::lround(kLayoutPixelsPerInch * (64 * kImbBarPitch.nominal + kImbBarWidth.nominal))),
                   int(std::lround(kLayoutPixelsPerInch * kImbFullBarHeight.nominal)), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const double pitch = (img.width() - 2.0) / (bars.size() - 1);
        const int third = img.height() / 3;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const int x = int(std::lround(i * pitch));
            const bool up = bars[i] == QLatin1Char('A') || bars[i] == QLatin1Char('F');
            const bool down = bars[i] == QLatin1Char('D') || bars[i] == QLatin1Char('F');
            const int top = up ? 0 : third, bottom = down ? img.height() : img.height() - third;
            p.fillRect(QRect(x, top, 2, bottom - top), Qt::black);
        }
        return img;
    }();
    return picture;
}

void TGIMBarCode::SetShowText(bool on) {
    showText_ = on;
    update();
}

QString TGIMBarCode::RoutingCode() const { return imbRoutingCode(zip_, address_, routing_); }

std::optional<QString> TGIMBarCode::TrackingCode() const {
    const TGDataPanel* panel = dataPanelOf(this);
    if (!panel || !panel->Serials)
        return std::nullopt;
    return panel->Serials->tracking(piece_);
}

void TGIMBarCode::RefreshData() {
    const TGDataPanel* panel = dataPanelOf(this);
    address_ = panel ? panel->FieldText(addressField_) : QString();
    zip_ = panel ? panel->FieldText(zipField_) : QString();
    if (!SurfacePrinting())
        update();
}

void TGIMBarCode::FirstRecord() { piece_ = 0; }

// Every label or envelope drawn is a piece of its own, copies included.
void TGIMBarCode::NextRecord() { ++piece_; }

void TGIMBarCode::PaintScreen(QPainter& p) {
    const QImage& picture = BarCodeBitmap();
    const double scale = double(Scale());
    const int textPixels = showText_ ? kTextLinePixels : 0;
    const QSize wanted = Scale() == 1.0f ? QSize(picture.width(), picture.height() + textPixels)
                                         : QSize(units::roundHalfEven(picture.width() * scale),
                                                 units::roundHalfEven((picture.height() + textPixels) * scale));
    if (size() != wanted)
        FitSize(wanted.width(), wanted.height());
    const int barsHeight = units::roundHalfEven(picture.height() * scale);
    p.drawImage(QRect(0, 0, width(), barsHeight), picture);
    if (showText_) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(1, units::roundHalfEven(10 * scale)));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, barsHeight, width(), height() - barsHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   imbHumanReadable(kPictureTracking, kPictureRouting));
    }
}

void TGIMBarCode::PrintTo(print::TBaseReport& report, double x, double y) {
    const std::optional<QString> tracking = TrackingCode();
    if (!tracking)
        return;
    const QString routing = RoutingCode();
    const auto bars = intelligentMailBars(*tracking, routing);
    if (!bars)
        return;
    report.SetBrush(qRgb(0, 0, 0), print::BrushStyle::Solid);
    // No outline: a pen would widen every bar by its width.
    report.SetPen(qRgb(0, 0, 0), print::PenStyle::Clear, 1);
    const double x0 = x + Left() / kLayoutPixelsPerInch, y0 = y + Top() / kLayoutPixelsPerInch;
    for (const QRectF& bar : intelligentMailBarRects(*bars))
        report.Rectangle(x0 + bar.left(), y0 + bar.top(), x0 + bar.right(), y0 + bar.bottom());
    if (showText_) {
        report.SetFont(QStringLiteral("Arial"), kTextPoints);
        report.SetCursor(x0, y0 + kImbFullBarHeight.nominal + kTextGap + report.FontAscent());
        report.PrintLeft(imbHumanReadable(*tracking, routing), x0);
    }
}

bool TGIMBarCode::PropertiesCommand() {
    QStringList fields;
    if (const TGDataPanel* panel = dataPanelOf(this); panel && panel->Records && panel->Records->isOpen())
        for (const RecordSource::Field& f : panel->Records->fields())
            if (f.visible && f.type == 'C')
                fields << f.name;
    if (fields.isEmpty())
        fields = {QStringLiteral("ZIP"), QStringLiteral("STREET"), QStringLiteral("STREET2")};
    TIMBarCodeDialog dialog(ImbSettings{zipField_, addressField_, routing_, showText_}, fields);
    if (!dialogs().showWindow(dialog))
        return false;
    const ImbSettings s = dialog.settings();
    Changed();
    zipField_ = s.zipField;
    addressField_ = s.addressField;
    routing_ = s.routing;
    SetShowText(s.showText);
    RefreshData();
    return true;
}

void TGIMBarCode::BuildMenu(QMenu& m) {
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Barcode Properties"), [this] { PropertiesCommand(); });
    m.addSeparator();
    const QStringList& captions = TIMBarCodeDialog::routingCaptions();
    for (int i = 0; i < captions.size(); ++i)
        AddMenuItem(m, captions[i], [this, i] {
            Changed();
            SetRoutingType(TIMRoutingType(i));
        }, true);
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Show Text"), [this] {
        Changed();
        SetShowText(!showText_);
    }, true);
}

void TGIMBarCode::UpdateMenu() {
    const QStringList& captions = TIMBarCodeDialog::routingCaptions();
    for (int i = 0; i < captions.size(); ++i)
        if (QAction* a = MenuAction(captions[i]))
            a->setChecked(int(routing_) == i);
    if (QAction* a = MenuAction(QStringLiteral("Show Text")))
        a->setChecked(showText_);
}

bool printsIntelligentMail(const TGBasePanel& surface) {
    for (TGGraphicControl* e : surface.Elements())
        if (qobject_cast<TGIMBarCode*>(e))
            return true;
    return false;
}

}  // namespace qorvel::layout
