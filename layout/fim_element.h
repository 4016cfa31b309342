#pragma once

#include "layout/element_types.h"
#include "layout/graphic_control.h"

namespace qorvel::layout {

// A Facing Identification Mark (FIM A, B or C) for reply envelopes.
class TGFIMBarCode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TFIMBarCodeType FIMType READ FIMType WRITE SetFIMType)

public:
    Q_INVOKABLE explicit TGFIMBarCode(QWidget* parent = nullptr);

    TFIMBarCodeType FIMType() const { return type_; }
    void SetFIMType(TFIMBarCodeType t);

    // The element's side and a bar's width and height on screen at the element's zoom.
    int ScreenSide() const;
    int ScreenBarWidth() const;
    int ScreenBarHeight() const;

    void UpdateMenu() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

protected:
    void BuildMenu(QMenu& menu) override;

private:
    TFIMBarCodeType type_ = fimTypeA;
};

}  // namespace qorvel::layout
