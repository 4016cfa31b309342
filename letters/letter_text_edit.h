#pragma once

#include <QTextEdit>

namespace qorvel::letters {

// The designer's text box. With word wrap off, lines break at the width of the page's
// text area, as they print; with it on, at the window's edge. A paragraph that begins a
// new page has a dashed line drawn above it.
class LetterTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit LetterTextEdit(QWidget* parent = nullptr);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool toWindow);
    // The width of the page's text area in twips, used while word wrap is off.
    void setPageTextWidth(int twips);

    // Where the text area's left edge is, in viewport pixels, and how wide it is.
    int textLeft() const;
    int textWidth() const;

signals:
    void textAreaChanged();  // scrolled, resized or re-wrapped: a ruler redraws

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyWrap();
    bool wordWrap_ = false;
    int pageTextTwips_ = 8640;
};

}  // namespace qorvel::letters
