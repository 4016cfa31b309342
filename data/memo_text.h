#pragma once

#include <QString>

namespace qorvel {

// Memo text with every line ended by CR LF, as memos are stored.
QString toStoredMemo(QString text);

// A memo as the program saves it: stored line ends, and a blank after its last line when
// its length is a positive multiple of 4, which keeps memo files the earlier program
// reads byte for byte the same.
QString memoForSaving(const QString& text);

}  // namespace qorvel
