#pragma once

#include <QStringList>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::reports {

// The lines a record's memo prints as: its own lines, each broken at blanks (or, for
// a word too long for a line, between characters) to a width in inches, measured in
// the canvas's current font as the printer sets it. A memo that is empty or one line
// of blanks has no lines; a final line break adds none.
QStringList memoLines(const QString& memo, double width, const print::TBaseReport& report);

}  // namespace qorvel::reports
