#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace qorvel::labels {

// Pictures of label stock that the label design screen shows behind a layout. A
// definition names one by its ART value ("AV5196"); the part before a first "." in
// upper case is the picture's name among the program's resources.

// The colour the art is shown in (silver): it stays behind the layout's own lines.
inline constexpr unsigned kArtColor = 0xffc0c0c0;

// The resource path of a definition's art (":/label-art/AV5196.svg"); empty when the
// art name is empty.
QString labelArtPath(const QString& art);
// The picture exists among the program's resources.
bool hasLabelArt(const QString& art);
// The art as the design screen shows it: the picture's top-left `area` (pixels at zoom
// 1; white where the picture is smaller), every pixel that is not white turned silver.
// A null image when the art name is empty or names no picture.
QImage labelArtImage(const QString& art, QSize area);

}  // namespace qorvel::labels
