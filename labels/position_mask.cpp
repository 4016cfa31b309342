#include "position_mask.h"

#include <QStringList>

namespace qorvel::labels {

bool PositionMask::anySelected(int positions) const {
    for (int p = 0; p < positions; ++p)
        if (selected(p))
            return true;
    return false;
}

std::optional<PositionMask> PositionMask::skipping(const QString& list, int positions, QString* error) {
    PositionMask mask;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > positions) {
            if (error)
                *error = QStringLiteral("\"%1\" is not a label position; this sheet has positions 1 to %2")
                             .arg(part.trimmed())
                             .arg(positions);
            return std::nullopt;
        }
        if (n > kPositions) {
            if (error)
                *error = QStringLiteral("Only the first %1 positions of a sheet can be switched off").arg(kPositions);
            return std::nullopt;
        }
        mask.set(n - 1, false);
    }
    return mask;
}

}  // namespace qorvel::labels
