#pragma once

#include "rtf/text_attributes.h"

#include <QTextCursor>
#include <functional>

namespace qorvel::letters {

// Changes each paragraph the selection touches (the cursor's paragraph when nothing is
// selected) through its attributes, so what the change leaves alone (alignment, tab
// stops, page break) stays as each paragraph had it. One step to undo.
void changeParagraphs(const QTextCursor& selection, const std::function<void(rtf::ParagraphAttributes&)>& change);

}  // namespace qorvel::letters
