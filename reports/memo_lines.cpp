#include "reports/memo_lines.h"

#include "layout/word_wrap.h"
#include "print/base_report.h"

namespace qorvel::reports {

QStringList memoLines(const QString& memo, double width, const print::TBaseReport& report) {
    QStringList lines = layout::splitLines(memo);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().trimmed().isEmpty())
        return {};
    return layout::wrapLines(lines, width, [&report](const QString& text) { return report.TextWidth(text); });
}

}  // namespace qorvel::reports
