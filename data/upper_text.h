#pragma once

#include <QString>

namespace qorvel {

// Upper case as the tables' UPPER() makes it: only the letters Windows-1252 holds
// change, one character for one ("ß" and "µ" stay), so that seek values match index
// keys and filter values match what the condition compares.
QString upper1252(const QString& text);

}  // namespace qorvel
