#pragma once

#include <QByteArray>
#include <QRect>
#include <initializer_list>

// Builds a placeable Windows metafile record by record.
class WmfBuilder {
public:
    WmfBuilder(QRect frame, int unitsPerInch) : frame_(frame), unitsPerInch_(unitsPerInch) {}
    // A record of 16-bit parameter words, given in file order.
    void record(uint16_t function, std::initializer_list<int> words);
    // A record whose parameters are raw bytes (padded to whole words).
    void record(uint16_t function, const QByteArray& params);
    int objects = 0;  // the header's object count
    QByteArray bytes() const;

private:
    QRect frame_;
    int unitsPerInch_;
    QByteArray records_;
    int largest_ = 0;
};

// Small pictures of each kind a picture element holds, as their files.
QByteArray sampleBmp();  // 48 by 32, a coloured pattern
QByteArray sampleIco();  // 32 by 32
// One inch square: a yellow disc with a navy outline, "WMF" in Arial, a red triangle,
// a green zigzag, a framed rectangle and a small bitmap.
QByteArray sampleWmf();
