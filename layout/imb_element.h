#pragma once

#include "layout/element_types.h"
#include "layout/graphic_control.h"

#include <QImage>
#include <optional>

namespace qorvel::layout {

class TGBasePanel;

// The Intelligent Mail barcode of a printed piece: the tracking code of the mailer
// profile with the piece's serial number, and the routing code of the record's ZIP
// code and delivery address line, taken as the POSTNET element takes them. The design
// view shows a fixed picture of a barcode; the real bars exist only on paper.
class TGIMBarCode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString ZipCodeField READ ZipCodeField WRITE SetZipCodeField)
    Q_PROPERTY(QString AddressField READ AddressField WRITE SetAddressField)
    Q_PROPERTY(qorvel::layout::TIMRoutingType RoutingType READ RoutingType WRITE SetRoutingType)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_CLASSINFO("default:RoutingType", "imr11Digit")
    Q_CLASSINFO("default:ShowText", "false")

public:
    Q_INVOKABLE explicit TGIMBarCode(QWidget* parent = nullptr);

    QString ZipCodeField() const { return zipField_; }
    void SetZipCodeField(const QString& f) { zipField_ = f; }
    QString AddressField() const { return addressField_; }
    void SetAddressField(const QString& f) { addressField_ = f; }
    TIMRoutingType RoutingType() const { return routing_; }
    void SetRoutingType(TIMRoutingType t) { routing_ = t; }
    bool ShowText() const { return showText_; }
    void SetShowText(bool on);

    // The texts read by RefreshData.
    QString ZipText() const { return zip_; }
    QString AddressText() const { return address_; }
    // The routing code of the current record: empty when the ZIP fails the POSTNET
    // range test (the piece still gets its barcode) or the type takes none.
    QString RoutingCode() const;
    // The tracking code of the piece being printed; nullopt when the surface prints
    // without serials (nothing is printed then).
    std::optional<QString> TrackingCode() const;
    // How many pieces of the run came before this one.
    qint64 Piece() const { return piece_; }

    // "Barcode Properties": the dialog; true when the user pressed Ok.
    bool PropertiesCommand();

    void RefreshData() override;
    void FirstRecord() override;
    void NextRecord() override;
    void UpdateMenu() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

    // The design view's picture of the bars, and the human-readable line under them.
    static const QImage& BarCodeBitmap();
    static constexpr int kTextLinePixels = 13;
    // The printed human-readable line: 0.03 inch under the bars, 8-point Arial.
    static constexpr double kTextGap = 0.03;
    static constexpr double kTextPoints = 8;

protected:
    void BuildMenu(QMenu& menu) override;

private:
    QString zipField_, addressField_;
    TIMRoutingType routing_ = imr11Digit;
    bool showText_ = false;
    QString zip_, address_;
    qint64 piece_ = 0;
};

// The human-readable line of a barcode: the tracking code's fields and the routing
// code as ZIP+4 and delivery point, as a person reads them off the piece.
QString imbHumanReadable(const QString& tracking, const QString& routing);

// Whether a surface holds an Intelligent Mail barcode, and so its pieces take serials.
bool printsIntelligentMail(const TGBasePanel& surface);

}  // namespace qorvel::layout
