#pragma once

#include "print/report_ops.h"
#include "rtf/text_attributes.h"

#include <QSizeF>
#include <QTextBlock>
#include <memory>
#include <vector>

class QTextDocument;
class QTextLayout;

namespace qorvel::rtf {

// The canvas font of a run: its size in points times scale, reduced for a super- or
// subscript.
print::FontSpec canvasFontSpec(const CharAttributes& attributes, double scale);

// A document laid out on pages. Lines are broken with unhinted design metrics at 1440
// units to the inch, whatever device will draw them, so line and page breaks fall at the
// same words in the preview and on paper. Pages end where a line no longer fits, before
// a paragraph that asks for a page break, and before a "keep with next" paragraph whose
// follower would not fit with it.
//
// REQUIRES: the document is not changed while the layout is in use.
class PageLayout {
public:
    // area: the text area of one page, in twips.
    PageLayout(const QTextDocument& document, QSizeF area);
    ~PageLayout();

    int pageCount() const { return int(pageFirstLine_.size()); }
    // The document position of the page's first character (0 for the first page).
    int pageStart(int page) const;
    // The page that shows a document position; the last page for positions past the end.
    int pageAt(int position) const;

    // A piece of text to draw: one run of one line, or one word of a justified line.
    struct Piece {
        QString text;
        double x = 0, baseline = 0;  // twips from the text area's top-left corner
        CharAttributes attributes;
    };
    std::vector<Piece> pieces(int page) const;

private:
    struct Run {
        int start = 0, length = 0;
        CharAttributes attributes;
    };
    struct Block {
        QTextBlock block;
        std::unique_ptr<QTextLayout> layout;
        ParagraphAttributes paragraph;
        std::vector<Run> runs;
        double firstX = 0, restX = 0;  // line starts from the area's left edge
    };
    struct Line {
        int block = 0, line = 0;
        double baseline = 0;  // from the page's top
    };

    void layOut(Block& b, double width) const;
    double lineHeight(const Block& b, int line, double* baselineOffset) const;
    double firstLineHeight(const Block& b) const;
    double height(const Block& b) const;
    void paginate(double pageHeight);

    std::vector<Block> blocks_;
    std::vector<Line> lines_;
    std::vector<int> pageFirstLine_;  // index into lines_ of each page's first line
};

}  // namespace qorvel::rtf
