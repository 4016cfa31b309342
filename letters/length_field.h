#pragma once

#include "letters/length_units.h"

#include <functional>

class QLineEdit;

namespace qorvel::letters {

// A box of a settings dialog that shows one length in the dialog's unit and keeps it
// in twips: what the user types is converted at once, and a change of unit shows the
// kept twips again, so switching units back and forth never drifts.
class LengthField {
public:
    // REQUIRES: box outlives the field.
    LengthField(QLineEdit* box, int twips, LengthUnit unit, bool negativeAllowed = false);

    int twips() const { return twips_; }
    void setTwips(int twips);  // shows it
    void setUnit(LengthUnit unit);
    QLineEdit* box() const { return box_; }
    // Called with the new twips after each edit the user makes.
    std::function<void(int)> edited;

private:
    void show();
    QLineEdit* box_;
    int twips_;
    LengthUnit unit_;
};

}  // namespace qorvel::letters
