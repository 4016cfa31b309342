#include "letters/length_field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qorvel::letters {

LengthField::LengthField(QLineEdit* box, int twips, LengthUnit unit, bool negativeAllowed)
    : box_(box), twips_(twips), unit_(unit) {
    // Digits and one decimal separator (point or comma), a sign only where it means something.
    const QString number = negativeAllowed ? QStringLiteral("-?\\d{0,7}([.,]\\d{0,3})?")
                                           : QStringLiteral("\\d{0,7}([.,]\\d{0,3})?");
    box_->setValidator(new QRegularExpressionValidator(QRegularExpression(number), box_));
    QObject::connect(box_, &QLineEdit::textEdited, box_, [this](const QString& text) {
        twips_ = lengthTwips(text, unit_);
        if (edited)
            edited(twips_);
    });
    show();
}

void LengthField::setTwips(int twips) {
    twips_ = twips;
    show();
}

void LengthField::setUnit(LengthUnit unit) {
    unit_ = unit;
    show();
}

void LengthField::show() { box_->setText(lengthText(twips_, unit_)); }

}  // namespace qorvel::letters
