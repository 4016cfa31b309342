#pragma once

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
