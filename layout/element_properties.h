#pragma once

#include "engine/status.h"
#include "layout/layout_stream.h"

#include <QString>

class QObject;

namespace qorvel::layout {

// How an element's published properties (its Q_PROPERTYs from TGGraphicControl down,
// in declaration order, ancestor first) become property records and back:
//   - integers, booleans, enumerations, sets and colours are written unless they
//     equal the "default:NAME" class info; those without one always are;
//   - texts are written unless empty;
//   - fonts, pens and brushes expand into "Font.Color" and the like under the same
//     rules; a line list is written as "Items.Strings" (a list of strings) when it has
//     lines; a picture as "Picture.Data" (binary) when there is one.
engine::Status writeProperties(const QObject& element, ElementListWriter& writer);

// Sets the property a record names (any letter case, "Font.Color" for a font's).
// Errors carry the format's texts: "Property does not exist", "Invalid property
// value". A picture whose data cannot be decoded is set empty and `pictureLost` set:
// the rest of the element still reads.
engine::Status readProperty(QObject& element, const QString& path, const LayoutValue& value, bool& pictureLost);

// The value of a published property as a record would hold it (for listings).
QString describeValue(const LayoutValue& value);

}  // namespace qorvel::layout
