#pragma once

#include <QObject>

// The enumerations of layout elements. Their value names are the identifiers layout
// files store, so they are spelled as the files spell them.
namespace qorvel::layout {
Q_NAMESPACE

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum THighlightDirection { hdNone, hdright, hdLeft, hdUpRight, hdUpLeft, hdUp };
Q_ENUM_NS(THighlightDirection)

enum TShadowDirection { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };
Q_ENUM_NS(TShadowDirection)

enum TGDateFormat { dtfDateNone, dtfDateShort, dtfDateLong };
Q_ENUM_NS(TGDateFormat)

enum TGTimeFormat { dtfTimeNone, dtfTimeShort, dtfTimeLong };
Q_ENUM_NS(TGTimeFormat)

enum TZipFormatOptions { zoAfterState, zoBeforeCity, zoAfterCountry, zoBeforeCountry };
Q_ENUM_NS(TZipFormatOptions)

enum TLabelShapeType { lsRectangle, lsRoundRect, lsEllipse };
Q_ENUM_NS(TLabelShapeType)

enum TGridSize { gs4x4, gs8x8 };
Q_ENUM_NS(TGridSize)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

}  // namespace qorvel::layout

Q_DECLARE_OPERATORS_FOR_FLAGS(qorvel::layout::TFontStyles)
