#include "default_layout.h"

#include "labels/label_definition.h"
#include "labels/label_design_texts.h"
#include "layout/graphic_control.h"
#include "layout/label_panel.h"
#include "print/units.h"

namespace qorvel::labels {

namespace {
constexpr int kInset = 5;
constexpr int kBarCodeWidth = 270, kBarCodeHeight = 16;
constexpr int kBarCodeGap = 4;  // between the address block and the bars
}  // namespace

void sizeSurfaceToLabel(layout::TGLabelPanel& surface, const LabelDefinition& d) {
    using units::kLayoutPixelsPerInch;
    surface.resize(units::roundHalfEven(d.labelWidth * kLayoutPixelsPerInch),
                   units::roundHalfEven(d.labelHeight * kLayoutPixelsPerInch));
}

Status makeDefaultLayout(layout::TGLabelPanel& surface, const LabelDefinition& d, bool barcode) {
    surface.ClearElements();
    sizeSurfaceToLabel(surface, d);
    if (barcode && !postNetFits(d.labelWidth))
        return Status::Error(kPostNetTooNarrow);
    const int width = surface.width() - 2 * kInset, height = surface.height() - 2 * kInset;
    const int blockHeight = barcode ? height - kBarCodeHeight - kBarCodeGap : height;
    const QRect block(kInset, kInset, width, std::max(blockHeight, 15));
    if (layout::TGGraphicControl* address = surface.CreateElementOf(layout::psAddressLabel, block))
        address->SetBounds(block);
    if (barcode) {
        const QRect bars(kInset, kInset + height - kBarCodeHeight, kBarCodeWidth, kBarCodeHeight);
        if (layout::TGGraphicControl* postnet = surface.CreateElementOf(layout::psPostNetBarCode, bars))
            postnet->SetBounds(bars);
    }
    return Status::Ok();
}

}  // namespace qorvel::labels
