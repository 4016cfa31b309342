#include "labels/label_design_texts.h"

#include "labels/default_layout.h"
#include "labels/label_definition.h"
#include "layout/intelligent_mail.h"
#include "print/units.h"

namespace qorvel::labels {

const QString kNewLabelMessage = QStringLiteral(
    "A new label has been created using the Avery 5160\nformat. To change to another label format, click on\n"
    "the Change Layout button.\n\nA Database Mailing Address object has already been \nadded to the label.\n\n"
    "For additional assistance, click the Help button");

const QString kPostNetTooNarrow =
    QStringLiteral("This label is not wide enough for a \npostnet barcode. At least 2.85 inches are needed");

const QString kIMbTooNarrow = QStringLiteral(
    "This label is not wide enough for an \nIntelligent Mail barcode. At least 3.00 inches are needed");

QString cutDescription(const QString& typed) { return typed.left(LabelDefinition::kDescriptionLength); }

// Widths are kept to thousandths in single precision: 2.85 comes back as 2.8499999.
bool postNetFits(double labelWidth) { return labelWidth >= kPostNetMinimumLabelWidth - 0.0005; }
bool imbFits(double labelWidth) { return labelWidth >= kIMbMinimumLabelWidth - 0.0005; }
static_assert(kIMbMinimumLabelWidth >= 64 * layout::kImbBarPitch.nominal + layout::kImbBarWidth.nominal);

QString barcodeTooNarrow(layout::TLPanelState tool, double labelWidth) {
    if (tool == layout::psPostNetBarCode && !postNetFits(labelWidth))
        return kPostNetTooNarrow;
    if (tool == layout::psIMBarCode && !imbFits(labelWidth))
        return kIMbTooNarrow;
    return {};
}

QString templateCaption(const LabelDefinition& d) {
    return d.manufacturer.trimmed().compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("User Defined Label Layout")
               : d.templateDescription.trimmed();
}

}  // namespace qorvel::labels
