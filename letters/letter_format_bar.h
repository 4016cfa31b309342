#pragma once

#include <QWidget>

class QComboBox;
class QTextCharFormat;
class QFontComboBox;
class QTextEdit;
class QToolButton;

namespace qorvel::letters {

// The designer's tool bar: font, size, bold, italic, underline and colour of the
// selection (or of the text typed next), and the alignment of the selected paragraphs.
// It shows the attributes at the insertion point as the cursor moves.
class TFormatBar : public QWidget {
    Q_OBJECT
public:
    // REQUIRES: editor outlives the bar.
    explicit TFormatBar(QTextEdit* editor, QWidget* parent = nullptr);

    QFontComboBox* fontBox() const { return font_; }
    QComboBox* sizeBox() const { return size_; }
    // "Bold", "Italic", "Underline", "Color", "AlignLeft", "AlignCenter", "AlignRight", "Justify"
    QToolButton* tool(const char* name) const;

    // The commands behind the controls, as the user gives them.
    void setFamily(const QString& family);
    void setPointSize(double points);
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void chooseColor();
    void setAlignment(Qt::Alignment alignment);

private:
    void showFormat();  // the insertion point's attributes into the controls
    void merge(const QTextCharFormat& format);

    QTextEdit* editor_;
    QFontComboBox* font_;
    QComboBox* size_;
};

}  // namespace qorvel::letters
