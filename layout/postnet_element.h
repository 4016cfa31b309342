#pragma once

#include "layout/element_types.h"
#include "layout/graphic_control.h"

#include <QImage>

namespace qorvel::layout {

// The POSTNET barcode of the record's ZIP code and delivery address line. The design
// view shows a fixed picture of a barcode; the real bars exist only on paper.
class TGPostNetBarCode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString ZipCodeField READ ZipCodeField WRITE SetZipCodeField)
    Q_PROPERTY(QString AddressField READ AddressField WRITE SetAddressField)
    Q_PROPERTY(qorvel::layout::TPostNetBarCodeType BarCodeType READ BarCodeType WRITE SetBarCodeType)

public:
    Q_INVOKABLE explicit TGPostNetBarCode(QWidget* parent = nullptr);

    QString ZipCodeField() const { return zipField_; }
    void SetZipCodeField(const QString& f) { zipField_ = f; }
    QString AddressField() const { return addressField_; }
    void SetAddressField(const QString& f) { addressField_ = f; }
    TPostNetBarCodeType BarCodeType() const { return type_; }
    void SetBarCodeType(TPostNetBarCodeType t) { type_ = t; }

    // The texts read by RefreshData.
    QString ZipText() const { return zip_; }
    QString AddressText() const { return address_; }
    // What the bars carry for the current record (digits and correction digit), or
    // nullopt when the ZIP gets no barcode.
    std::optional<QString> Code() const;

    void RefreshData() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

    // The design view's picture of a barcode (270 by 16 pixels).
    static const QImage& BarCodeBitmap();

private:
    QString zipField_, addressField_;
    TPostNetBarCodeType type_ = pnbc11Digit;
    QString zip_, address_;
};

}  // namespace qorvel::layout
