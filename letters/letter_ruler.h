#pragma once

#include "rtf/text_attributes.h"

#include <QWidget>

namespace qorvel::letters {

class LetterTextEdit;

// The ruler above the letter: inches along the text area, with the first-line, left
// and right indents and the tab stops of the paragraph at the insertion point. Drag
// a marker to move it (on 1/16 inch steps); the change goes to every paragraph of the
// selection when the button is let go. A click on the ruler sets a left tab stop
// there; a tab stop dragged down off the ruler is removed.
class TRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSnap = 90;  // twips: 1/16 inch

    explicit TRuler(LetterTextEdit* editor, QWidget* parent = nullptr);

    // The ruler's x of a length from the text area's left edge, and back (snapped).
    int xOf(int twips) const;
    int twipsAt(int x) const;
    // What the markers show: the insertion point's paragraph, or the drag in progress.
    const rtf::ParagraphAttributes& shown() const { return shown_; }

    QSize sizeHint() const override;

public slots:
    void refresh();  // reads the paragraph at the insertion point again

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Marker { None, FirstLine, Left, Right, Tab };
    int originX() const;
    void dragTo(int x);

    LetterTextEdit* editor_;
    rtf::ParagraphAttributes shown_;
    Marker dragging_ = Marker::None;
    int tab_ = -1;  // the tab being dragged
    bool offRuler_ = false;
};

}  // namespace qorvel::letters
