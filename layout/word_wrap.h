#pragma once

#include <QStringList>
#include <functional>

namespace qorvel::layout {

// Breaks lines to a width as a multi-line edit box with word wrap does: at blanks,
// the blanks staying at the end of the line they follow; a word wider than the
// whole width is broken between characters.
QStringList wrapLines(const QStringList& lines, double width, const std::function<double(const QString&)>& widthOf);

// Splits text at its line breaks (CR LF, LF or CR).
QStringList splitLines(const QString& text);

}  // namespace qorvel::layout
