#include "envelopes/ready_layout.h"

#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_panel.h"
#include "layout/fim.h"
#include "layout/element_font.h"
#include "layout/fim_element.h"
#include "layout/graphic_control.h"
#include "print/units.h"

#include <QFontMetricsF>
#include <cmath>

namespace qorvel::envelopes {

using units::kLayoutPixelsPerInch;
using units::roundHalfEven;

namespace {
constexpr int kBarCodeWidth = 270, kBarCodeHeight = 16;  // the POSTNET element's own picture
// Name, organisation, two street lines and city, state and ZIP.
constexpr int kAddressLines = 5;

int lineHeight(const layout::ElementFont& font) {
    const QFontMetricsF fm(font.toQFont(font.size(), layout::layoutDevice()), layout::layoutDevice());
    return int(std::ceil(fm.boundingRect(QStringLiteral("XXX")).height()));
}
}  // namespace

void sizeSurfaceToEnvelope(TEnvelopePanel& surface, const EnvelopeDefinition& d) {
    surface.resize(roundHalfEven(d.width * kLayoutPixelsPerInch), roundHalfEven(d.height * kLayoutPixelsPerInch));
}

void makeReadyLayout(TEnvelopePanel& surface, const EnvelopeDefinition& d, std::optional<layout::TFIMBarCodeType> fim) {
    surface.ClearElements();
    sizeSurfaceToEnvelope(surface, d);
    const QPoint corner(roundHalfEven(surface.width() * 0.45), roundHalfEven(surface.height() * 0.45));
    const QRect band(corner, QSize(std::max(surface.width() - corner.x() - 10, 50), 15));
    int bottom = corner.y();
    if (layout::TGGraphicControl* address = surface.CreateElementOf(layout::psAddressLabel, band)) {
        // Room for a full address whichever record is current (or none is) now.
        address->SetBounds(corner.x(), corner.y(), address->Width(), kAddressLines * lineHeight(surface.Font));
        bottom = address->Top() + address->Height();
    }
    const QRect bars(corner.x(), bottom + roundHalfEven(0.1 * kLayoutPixelsPerInch), kBarCodeWidth, kBarCodeHeight);
    if (layout::TGGraphicControl* postnet = surface.CreateElementOf(layout::psPostNetBarCode, bars))
        postnet->SetBounds(bars);
    if (fim) {
        // The last of the 17 positions carries a bar for every type.
        const int rightmostBarEnd = roundHalfEven(layout::kFimPositions * layout::kFimPositionWidth * kLayoutPixelsPerInch);
        const int left = surface.width() - roundHalfEven(2 * kLayoutPixelsPerInch) - rightmostBarEnd;
        if (auto* mark = static_cast<layout::TGFIMBarCode*>(surface.CreateElementOf(layout::psFIMBarCode, QRect(left, 0, 60, 60)))) {
            mark->SetFIMType(*fim);
            mark->SetLeft(left);
            mark->SetTop(0);
        }
    }
}

}  // namespace qorvel::envelopes
