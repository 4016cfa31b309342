#include "letters/length_units.h"

#include "rtf/units.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qorvel::letters {

namespace {
constexpr double kTwipsPerCm = 566.929;

// The user's decimal separator, without thousands separators, which the boxes refuse.
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}
}  // namespace

QString lengthText(int twips, LengthUnit unit) {
    const QLocale locale = numberLocale();
    switch (unit) {
    case LengthUnit::Inch:
        return locale.toString(twips / double(rtf::kTwipsPerInch), 'f', 2);
    case LengthUnit::Cm:
        return locale.toString(twips * 2.54 / rtf::kTwipsPerInch, 'f', 2);
    case LengthUnit::Twips:
        return locale.toString(twips);
    case LengthUnit::Points:
        return locale.toString(qRound(twips / double(rtf::kTwipsPerPoint)));
    }
    return {};
}

int lengthTwips(const QString& text, LengthUnit unit) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0;
    bool ok = false;
    double value = numberLocale().toDouble(typed, &ok);
    if (!ok)  // a point or a comma, whichever the locale does not use
        value = QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    static constexpr double kFactor[] = {rtf::kTwipsPerInch, kTwipsPerCm, 1, rtf::kTwipsPerPoint};
    const double twips = std::round(value * kFactor[int(unit)]);
    return int(std::clamp(twips, double(-kMaxTwips), double(kMaxTwips)));
}

QString unitWord(LengthUnit unit) {
    return unit == LengthUnit::Cm ? QStringLiteral("centimeters") : QStringLiteral("inches");
}

}  // namespace qorvel::letters
