#include "letters/letter_ruler.h"

#include "letters/letter_text_edit.h"
#include "letters/paragraph_change.h"
#include "rtf/units.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <algorithm>

namespace qorvel::letters {

namespace {
constexpr int kHeight = 26;
constexpr int kGrab = 5;  // pixels either side of a marker that pick it up

void triangle(QPainter& p, int x, int tipY, int baseY) {
    QPainterPath path;
    path.moveTo(x, tipY);
    path.lineTo(x - 5, baseY);
    path.lineTo(x + 5, baseY);
    path.closeSubpath();
    p.drawPath(path);
}
}  // namespace

TRuler::TRuler(LetterTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(kHeight);
    setMouseTracking(false);
    setWhatsThis(QStringLiteral(
        "The ruler shows inches from the left margin and the indents and tab stops of the paragraph at the "
        "text cursor. Drag the upper triangle to move the first line, the lower left one to move the other "
        "lines, the right one to move the right indent. Click the ruler to set a tab stop; drag a tab stop "
        "to move it, or down off the ruler to remove it. Changes apply to every selected paragraph."));
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &TRuler::refresh);
    connect(editor_, &LetterTextEdit::textAreaChanged, this, qOverload<>(&QWidget::update));
    connect(editor_->document(), &QTextDocument::contentsChanged, this, &TRuler::refresh);
    refresh();
}

QSize TRuler::sizeHint() const { return {400, kHeight}; }

int TRuler::originX() const {
    return mapFromGlobal(editor_->viewport()->mapToGlobal(QPoint(editor_->textLeft(), 0))).x();
}

int TRuler::xOf(int twips) const { return originX() + qRound(rtf::twipsToDocumentPixels(twips)); }

int TRuler::twipsAt(int x) const {
    const int twips = rtf::documentPixelsToTwips(x - originX());
    return int(std::lround(double(twips) / kSnap)) * kSnap;
}

void TRuler::refresh() {
    if (dragging_ != Marker::None)
        return;
    shown_ = rtf::paragraphAttributes(editor_->textCursor().block().blockFormat());
    update();
}

void TRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window).darker(108));
    const int width = rtf::documentPixelsToTwips(editor_->textWidth());
    p.fillRect(QRect(QPoint(xOf(0), 3), QPoint(xOf(width), height() - 4)), Qt::white);
    p.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSizeF(7);
    p.setFont(small);
    const int eighth = rtf::kTwipsPerInch / 8;
    for (int i = 0, twips = 0; twips <= width; ++i, twips += eighth) {
        const int x = xOf(twips);
        if (i % 8 == 0 && i > 0)
            p.drawText(QRect(x - 10, 4, 20, 12), Qt::AlignCenter, QString::number(i / 8));
        else
            p.drawLine(x, 10 - (i % 4 == 0 ? 3 : 1), x, 10 + (i % 4 == 0 ? 3 : 1));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(palette().color(QPalette::Button));
    const int left = shown_.leftIndent;
    triangle(p, xOf(left + shown_.firstLineIndent), 8, 1);            // first line, from the top
    triangle(p, xOf(left), height() - 9, height() - 2);                // the other lines
    triangle(p, xOf(width - shown_.rightIndent), height() - 9, height() - 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    for (int i = 0; i < shown_.tabs.size(); ++i) {
        if (offRuler_ && i == tab_)
            continue;
        const int x = xOf(shown_.tabs[i].position);
        p.drawLine(x, height() - 10, x, height() - 4);
        p.drawLine(x, height() - 4, x + 5, height() - 4);
    }
}

void TRuler::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->position().toPoint().x();
    const bool top = event->position().y() < height() / 2;
    const int width = rtf::documentPixelsToTwips(editor_->textWidth());
    auto near = [&](int twips) { return std::abs(xOf(twips) - x) <= kGrab; };
    if (top && near(shown_.leftIndent + shown_.firstLineIndent)) {
        dragging_ = Marker::FirstLine;
    } else if (!top && near(shown_.leftIndent)) {
        dragging_ = Marker::Left;
    } else if (!top && near(width - shown_.rightIndent)) {
        dragging_ = Marker::Right;
    } else {
        dragging_ = Marker::Tab;
        tab_ = -1;
        for (int i = 0; i < shown_.tabs.size() && tab_ < 0; ++i)
            if (near(shown_.tabs[i].position))
                tab_ = i;
        if (tab_ < 0) {
            const int at = twipsAt(x);
            if (at <= 0 || at >= width) {
                dragging_ = Marker::None;
                return;
            }
            shown_.tabs.append({at, rtf::TabStop::Left});
            tab_ = int(shown_.tabs.size()) - 1;
        }
    }
    dragTo(x);
}

void TRuler::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == Marker::None)
        return;
    offRuler_ = dragging_ == Marker::Tab && event->position().y() > height() + 10;
    dragTo(event->position().toPoint().x());
}

void TRuler::dragTo(int x) {
    const int at = twipsAt(x);
    const int width = rtf::documentPixelsToTwips(editor_->textWidth());
    switch (dragging_) {
    case Marker::FirstLine:
        shown_.firstLineIndent = at - shown_.leftIndent;
        break;
    case Marker::Left: {
        // The first line stays where it is, as it does when a hanging indent is made.
        const int first = shown_.leftIndent + shown_.firstLineIndent;
        shown_.leftIndent = at;
        shown_.firstLineIndent = first - at;
        break;
    }
    case Marker::Right:
        shown_.rightIndent = width - at;
        break;
    case Marker::Tab:
        shown_.tabs[tab_].position = std::clamp(at, 0, width);
        break;
    case Marker::None:
        break;
    }
    update();
}

void TRuler::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ == Marker::None || event->button() != Qt::LeftButton)
        return;
    const Marker was = std::exchange(dragging_, Marker::None);
    const rtf::ParagraphAttributes set = shown_;
    const int tab = tab_;
    const bool remove = offRuler_;
    offRuler_ = false;
    tab_ = -1;
    changeParagraphs(editor_->textCursor(), [&](rtf::ParagraphAttributes& a) {
        switch (was) {
        case Marker::FirstLine:
        case Marker::Left:
        case Marker::Right:
            a.leftIndent = set.leftIndent;
            a.firstLineIndent = set.firstLineIndent;
            a.rightIndent = set.rightIndent;
            break;
        case Marker::Tab:
            // Every selected paragraph takes the tab stops of the one the ruler shows.
            a.tabs = set.tabs;
            if (remove)
                a.tabs.removeAt(tab);
            std::sort(a.tabs.begin(), a.tabs.end(),
                      [](const rtf::TabStop& l, const rtf::TabStop& r) { return l.position < r.position; });
            a.tabs.erase(std::unique(a.tabs.begin(), a.tabs.end(),
                                     [](const rtf::TabStop& l, const rtf::TabStop& r) { return l.position == r.position; }),
                         a.tabs.end());
            break;
        case Marker::None:
            break;
        }
    });
    refresh();
}

}  // namespace qorvel::letters
