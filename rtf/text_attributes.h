#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// What the component keeps of a run of characters and of a paragraph, in RTF's terms
// and units (points and twips). The reader, the writer and the page layout read and
// write QTextDocument formats only through these, so the three agree on what each
// format property means; the letter editor's dialogs use them the same way.
namespace qorvel::rtf {

enum class VerticalPosition { Normal, Superscript, Subscript };

struct CharAttributes {
    QString family = QStringLiteral("Times New Roman");
    double pointSize = 12;
    bool bold = false, italic = false, underline = false, strike = false;
    QColor color;  // invalid: automatic (black)
    VerticalPosition position = VerticalPosition::Normal;

    friend bool operator==(const CharAttributes&, const CharAttributes&) = default;
};

// A character format as the document holds it. Sizes and families the format leaves
// unset come from the document's default font.
CharAttributes charAttributes(const QTextCharFormat& format, const QFont& documentFont);
QTextCharFormat charFormat(const CharAttributes& attributes);

struct TabStop {
    enum Kind { Left, Right, Center, Decimal };
    int position = 0;  // twips from the left edge of the text area
    Kind kind = Left;

    friend bool operator==(const TabStop&, const TabStop&) = default;
};

enum class Alignment { Left, Center, Right, Justify };

struct ParagraphAttributes {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0, rightIndent = 0;
    int firstLineIndent = 0;  // from the left indent; negative hangs
    int spaceBefore = 0, spaceAfter = 0;
    // RTF's rule: 0 single spacing; with lineMultiple, lineSpacing / 240 lines;
    // otherwise at least lineSpacing when positive, exactly -lineSpacing when negative.
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<TabStop> tabs;  // ascending positions
    bool pageBreakBefore = false;
    bool keepWithNext = false;

    friend bool operator==(const ParagraphAttributes&, const ParagraphAttributes&) = default;
};

ParagraphAttributes paragraphAttributes(const QTextBlockFormat& format);
// The whole block format: every property the component knows is set, the rest left out.
QTextBlockFormat blockFormat(const ParagraphAttributes& attributes);

// The text as a paragraph may hold it: CR, LF and other controls but tab dropped, a
// paragraph separator turned into a line break, lone surrogates and the characters a
// QTextDocument keeps for its own structure replaced by U+FFFD.
QString documentSafeText(const QString& text);

}  // namespace qorvel::rtf
