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

// Shapes and lines. The square and circle kinds draw as the rectangle and ellipse do.
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
Q_ENUM_NS(TShapeType)

enum TLineStyle { stHorizontal, stVertical, stAngleSlopingUp, stAngleSlopingDown };
Q_ENUM_NS(TLineStyle)

enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
Q_ENUM_NS(TPenMode)

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
Q_ENUM_NS(TBrushStyle)

// Which digits a POSTNET barcode encodes.
enum TPostNetBarCodeType { pnbc5Digit, pnbc9Digit, pnbc11Digit };
Q_ENUM_NS(TPostNetBarCodeType)

// Which routing digits an Intelligent Mail barcode takes from its record.
enum TIMRoutingType { imrNone, imr5Digit, imr9Digit, imr11Digit };
Q_ENUM_NS(TIMRoutingType)

// Facing Identification Marks; FIM D is not offered.
enum TFIMBarCodeType { fimTypeA, fimTypeB, fimTypeC };
Q_ENUM_NS(TFIMBarCodeType)

// The drawing tool of a label or envelope surface: pointing (selection) or the element
// kind a dragged rectangle creates. Each surface offers the tools of its own elements.
enum TLPanelState {
    psPointing, psLabel, psCounterLabel, psSymbolLabel, psDataLabel, psMultiLineLabel, psMultiLineDataLabel,
    psAddressLabel, psRectangle, psEllipse, psRoundRectangle, psLine, psImage, psPostNetBarCode, psFIMBarCode,
    psIMBarCode
};
Q_ENUM_NS(TLPanelState)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

}  // namespace qorvel::layout

Q_DECLARE_OPERATORS_FOR_FLAGS(qorvel::layout::TFontStyles)
