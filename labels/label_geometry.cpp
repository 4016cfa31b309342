#include "label_geometry.h"

#include "labels/label_definition.h"

#include <cmath>

namespace qorvel::labels {

namespace {
double thousandths(double v) { return std::nearbyint(v * 1000) / 1000; }
}  // namespace

double millimetresToInches(double mm) { return mm * 0.0393700787; }
double inchesToMillimetres(double inches) { return inches * 25.4; }

LabelGeometry LabelGeometry::of(const LabelDefinition& d) {
    LabelGeometry g;
    g.labelHeight = d.labelHeight;
    g.labelWidth = d.labelWidth;
    g.horizontalPitch = d.horizontalPitch;
    g.verticalPitch = d.verticalPitch;
    g.across = d.across;
    g.down = d.down;
    g.leftMargin = d.leftMargin;
    g.topMargin = d.topMargin;
    g.sheetWidth = d.sheetWidth;
    g.sheetHeight = d.sheetHeight;
    g.paperCode = d.paperCode;
    g.shape = d.shape;
    return g;
}

void LabelGeometry::applyTo(LabelDefinition& d) const {
    d.labelHeight = float(labelHeight);
    d.labelWidth = float(labelWidth);
    d.horizontalPitch = float(horizontalPitch);
    d.verticalPitch = float(verticalPitch);
    d.across = across;
    d.down = down;
    d.leftMargin = float(leftMargin);
    d.topMargin = float(topMargin);
    d.sheetWidth = float(sheetWidth);
    d.sheetHeight = float(sheetHeight);
    d.paperCode = paperCode;
    d.shape = shape;
    d.makeUserDefined();
}

void LabelGeometry::roundToThousandths() {
    for (double* v : {&labelHeight, &labelWidth, &horizontalPitch, &verticalPitch, &leftMargin, &topMargin,
                      &sheetWidth, &sheetHeight})
        *v = thousandths(*v);
}

std::optional<QString> LabelGeometry::problem() const {
    if (labelHeight < 0.3)
        return QStringLiteral("Label Height must be at least .3 inches (or 7mm)");
    if (labelWidth < 0.5)
        return QStringLiteral("Label Width must be at least .5 inch (or 13mm)");
    if (across >= 2 && labelWidth > horizontalPitch)
        return QStringLiteral("Horizontal Pitch must be at least = Label Width");
    if (down >= 2 && labelHeight > verticalPitch)
        return QStringLiteral("Vertical Pitch must be at least = Label Height");
    if (sheetWidth < 0.3)
        return QStringLiteral("Page Width must be at least .3 inch");
    if (sheetHeight < 0.3)
        return QStringLiteral("Page Height must be at least .3 inches");
    return std::nullopt;
}

}  // namespace qorvel::labels
