#include "letters/paragraph_change.h"

#include <QTextBlock>
#include <QTextDocument>

namespace qorvel::letters {

void changeParagraphs(const QTextCursor& selection, const std::function<void(rtf::ParagraphAttributes&)>& change) {
    QTextDocument* doc = selection.document();
    if (!doc)
        return;
    const int to = selection.selectionEnd();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock b = doc->findBlock(selection.selectionStart()); b.isValid() && b.position() <= to; b = b.next()) {
        rtf::ParagraphAttributes a = rtf::paragraphAttributes(b.blockFormat());
        change(a);
        edit.setPosition(b.position());
        edit.setBlockFormat(rtf::blockFormat(a));
    }
    edit.endEditBlock();
}

}  // namespace qorvel::letters
