#include "rtf/page_settings.h"

#include "rtf/units.h"

namespace qorvel::rtf {

QRectF PageSettings::contentInches() const {
    return QRectF(twipsToInches(left), twipsToInches(top), twipsToInches(width - left - right),
                  twipsToInches(height - top - bottom));
}

}  // namespace qorvel::rtf
