#pragma once

#include "letters/merge_fields.h"

namespace qorvel::rtf {
class RichDocument;
}

namespace qorvel::letters {

// Replaces every merge field of the letter by its value in one pass over the letter's
// own text, so a value that reads like a merge field ("[Last]") is never replaced in
// turn. Each value takes the character attributes of its field's first character; a
// field that is split across paragraphs is not one. Afterwards the insertion point is
// at the start with nothing selected. Returns how many fields were replaced.
int ReplaceTokens(rtf::RichDocument& letter, const MergeValues& values);

// Replaces every "[" + name + "]" by value in the same way; the search goes on after
// each inserted value. Returns how many were replaced.
int DoMerge(rtf::RichDocument& letter, const QString& name, const QString& value);

}  // namespace qorvel::letters
