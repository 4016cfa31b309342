#pragma once

#include "layout/element_types.h"

#include <QSize>
#include <QString>

namespace qorvel::labels {

struct LabelDefinition;

// What the label design screen says and the rules behind it, apart from the window.

// Characters the description box takes; the first LabelDefinition::kDescriptionLength
// of them are kept.
inline constexpr int kDescriptionTyped = 60;
QString cutDescription(const QString& typed);

// Shown when a new label opens with its address block.
extern const QString kNewLabelMessage;
// Shown when the POSTNET tool is picked on a label too narrow for the barcode; with
// "Warning: " before it when another sheet makes the label too narrow for one it has.
extern const QString kPostNetTooNarrow;
// A POSTNET barcode fits a label this wide (inches).
bool postNetFits(double labelWidth);
// The Intelligent Mail barcode's 65 bars are 2.93 inches long: it needs a label at
// least this wide (inches), with its message as for POSTNET.
inline constexpr double kIMbMinimumLabelWidth = 3.0;
extern const QString kIMbTooNarrow;
bool imbFits(double labelWidth);
// The message for a barcode tool picked on a label that wide, empty when its barcode
// fits (and for every other tool).
QString barcodeTooNarrow(layout::TLPanelState tool, double labelWidth);

// "User Defined Label Layout" for a sheet typed by hand, else the template's name.
QString templateCaption(const LabelDefinition& definition);

}  // namespace qorvel::labels
