#pragma once

#include "layout/address_block.h"
#include "layout/base_label.h"
#include "layout/multi_line_label.h"

namespace qorvel::layout {

class RecordSource;
class TGDataPanel;

// A single field of the record, found by its display label (DataFieldDescript).
class TGPDLabel : public TGBaseLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataFieldName READ DataFieldName WRITE SetDataFieldName)
    Q_PROPERTY(QString DataFieldDescript READ DataFieldDescript WRITE SetDataFieldDescript)
    Q_PROPERTY(int LengthOfText READ LengthOfText WRITE SetLengthOfText)

public:
    Q_INVOKABLE explicit TGPDLabel(QWidget* parent = nullptr);

    QString DataFieldName() const { return fieldName_; }
    void SetDataFieldName(const QString& n) { fieldName_ = n; }
    QString DataFieldDescript() const { return fieldDescript_; }
    void SetDataFieldDescript(const QString& d) { fieldDescript_ = d; }
    // Stored for old layouts; it changes nothing.
    int LengthOfText() const { return lengthOfText_; }
    void SetLengthOfText(int n) { lengthOfText_ = n; }

    void RefreshData() override;
    void PrepareSave() override;
    // "Field": choose the field from the record source's text fields.
    void FieldCommand();

protected:
    void BuildMenu(QMenu& menu) override;

private:
    QString fieldName_, fieldDescript_;
    int lengthOfText_ = 0;
};

// A memo field of the record.
class TGDMultiLineLabel : public TGMultiLineBaseLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataFieldName READ DataFieldName WRITE SetDataFieldName)
    Q_PROPERTY(QString DataFieldDescript READ DataFieldDescript WRITE SetDataFieldDescript)

public:
    Q_INVOKABLE explicit TGDMultiLineLabel(QWidget* parent = nullptr);

    QString DataFieldName() const { return fieldName_; }
    void SetDataFieldName(const QString& n) { fieldName_ = n; }
    QString DataFieldDescript() const { return fieldDescript_; }
    void SetDataFieldDescript(const QString& d) { fieldDescript_ = d; }

    void RefreshData() override;
    void PrepareSave() override;
    void Rewrap() override { RefreshData(); }
    // "Memo Field": choose among the memo fields.
    void MemoFieldCommand();

protected:
    void BuildMenu(QMenu& menu) override;

private:
    QString fieldName_, fieldDescript_;
};

// The mailing address composed from the record's name and address fields.
class TGDMultiLineAddressLabel : public TGMultiLineBaseLabel {
    Q_OBJECT
    Q_PROPERTY(bool UseName READ UseName WRITE SetUseName)
    Q_PROPERTY(bool UseTitle READ UseTitle WRITE SetUseTitle)
    Q_PROPERTY(bool UseCompany READ UseCompany WRITE SetUseCompany)
    Q_PROPERTY(bool UseStreet READ UseStreet WRITE SetUseStreet)
    Q_PROPERTY(bool UseStreet2 READ UseStreet2 WRITE SetUseStreet2)
    Q_PROPERTY(bool UseCityState READ UseCityState WRITE SetUseCityState)
    Q_PROPERTY(bool UseZip READ UseZip WRITE SetUseZip)
    Q_PROPERTY(bool UsePhone READ UsePhone WRITE SetUsePhone)
    Q_PROPERTY(bool UseCountry READ UseCountry WRITE SetUseCountry)
    Q_PROPERTY(qorvel::layout::TZipFormatOptions ZipOptions READ ZipOptions WRITE SetZipOptions)
    Q_PROPERTY(bool UpperCase READ UpperCase WRITE SetUpperCase)

public:
    Q_INVOKABLE explicit TGDMultiLineAddressLabel(QWidget* parent = nullptr);

    AddressOptions Options;

    bool UseName() const { return Options.useName; }
    void SetUseName(bool on) { Options.useName = on; }
    bool UseTitle() const { return Options.useTitle; }
    void SetUseTitle(bool on) { Options.useTitle = on; }
    bool UseCompany() const { return Options.useCompany; }
    void SetUseCompany(bool on) { Options.useCompany = on; }
    bool UseStreet() const { return Options.useStreet; }
    void SetUseStreet(bool on) { Options.useStreet = on; }
    bool UseStreet2() const { return Options.useStreet2; }
    void SetUseStreet2(bool on) { Options.useStreet2 = on; }
    bool UseCityState() const { return Options.useCityState; }
    void SetUseCityState(bool on) { Options.useCityState = on; }
    bool UseZip() const { return Options.useZip; }
    void SetUseZip(bool on) { Options.useZip = on; }
    bool UsePhone() const { return Options.usePhone; }
    void SetUsePhone(bool on) { Options.usePhone = on; }
    bool UseCountry() const { return Options.useCountry; }
    void SetUseCountry(bool on) { Options.useCountry = on; }
    TZipFormatOptions ZipOptions() const { return Options.zipOptions; }
    void SetZipOptions(TZipFormatOptions z) { Options.zipOptions = z; }
    bool UpperCase() const { return Options.upperCase; }
    void SetUpperCase(bool on) { Options.upperCase = on; }

    void RefreshData() override;
    void PrepareSave() override;
    // "Address Layout": which parts to show and where the ZIP goes.
    void AddressLayoutCommand();

protected:
    void BuildMenu(QMenu& menu) override;
};

}  // namespace qorvel::layout
