#pragma once

#include "list_record_source.h"

namespace qorvel::layout {
class TGDataPanel;
class TGLabelPanel;
}

// One record of the sample list: Dr. Ann Lee of Acme Mills in Salem.
void fillSampleRecord(ListRecordSource& records);

// Places one element of every text and data kind on a 480 by 300 surface, as a
// label designer would (a rotated text among them when `turned`).
void fillEveryKind(qorvel::layout::TGDataPanel& panel, bool turned = true);

// A 5 by 3 inch label holding one element of each kind the label tools create, with
// a bitmap, an icon and a metafile picture.
void fillLabelSurface(qorvel::layout::TGLabelPanel& panel);
