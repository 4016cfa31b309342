#include "letters/letter_text_edit.h"

#include "rtf/units.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace qorvel::letters {

LetterTextEdit::LetterTextEdit(QWidget* parent) : QTextEdit(parent) { applyWrap(); }

void LetterTextEdit::setWordWrap(bool toWindow) {
    wordWrap_ = toWindow;
    applyWrap();
}

void LetterTextEdit::setPageTextWidth(int twips) {
    pageTextTwips_ = std::max(1, twips);
    applyWrap();
}

void LetterTextEdit::applyWrap() {
    if (wordWrap_) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        // The document's own margin lies inside the width Qt is given.
        const double margin = document()->documentMargin();
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(qRound(rtf::twipsToDocumentPixels(pageTextTwips_) + 2 * margin));
    }
    emit textAreaChanged();
}

int LetterTextEdit::textLeft() const {
    return qRound(document()->documentMargin()) - horizontalScrollBar()->value();
}

int LetterTextEdit::textWidth() const {
    return qRound(document()->textWidth() - 2 * document()->documentMargin());
}

void LetterTextEdit::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter p(viewport());
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    const int dy = verticalScrollBar()->value();
    const int dx = horizontalScrollBar()->value();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const QRectF box = document()->documentLayout()->blockBoundingRect(b);
        const int y = qRound(box.top()) - dy;
        p.drawLine(-dx, y, qRound(document()->textWidth()) - dx, y);
    }
}

void LetterTextEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    emit textAreaChanged();
}

void LetterTextEdit::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    if (dx)
        emit textAreaChanged();
}

}  // namespace qorvel::letters
