#pragma once

#include <QRectF>

namespace qorvel::rtf {

// A document's sheet and margins, in twips. An RTF text that names none of them gets
// RTF's own defaults: US Letter, 1.25 inch left and right, 1 inch top and bottom.
struct PageSettings {
    int width = 12240, height = 15840;
    int left = 1800, right = 1800, top = 1440, bottom = 1440;

    // The text area in inches from the sheet's top-left corner.
    QRectF contentInches() const;

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

}  // namespace qorvel::rtf
