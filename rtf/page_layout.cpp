#include "rtf/page_layout.h"

#include "print/painter_sink.h"
#include "rtf/units.h"

#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qorvel::rtf {

namespace {

constexpr double kScriptScale = 2.0 / 3.0;  // size of a super- or subscript
constexpr double kSuperscriptRise = 0.33;   // of the full size, in points
constexpr double kSubscriptDrop = 0.14;
constexpr int kDefaultTabInterval = 720;  // twips, as word processors place them
constexpr double kMinLineWidth = 144;     // twips; narrower indents still get a tenth of an inch
constexpr double kMultipleBase = 240;

QFont layoutFont(const CharAttributes& a) {
    // Sizes in twips as pixels: whole numbers for every half-point size.
    const print::FontSpec font = canvasFontSpec(a, 1.0);
    return print::canvasFont(font, int(std::lround(font.size * kTwipsPerPoint)));
}

bool blank(QChar c) { return c == QLatin1Char(' ') || c == QChar(QChar::LineSeparator) || c == QChar(0x00A0); }

}  // namespace

print::FontSpec canvasFontSpec(const CharAttributes& a, double scale) {
    print::FontSpec f;
    f.name = a.family;
    f.size = a.pointSize * scale * (a.position == VerticalPosition::Normal ? 1.0 : kScriptScale);
    f.bold = a.bold;
    f.italic = a.italic;
    f.underline = a.underline;
    f.strikeOut = a.strike;
    f.color = a.color.isValid() ? a.color.rgb() : 0xFF000000;
    return f;
}

PageLayout::PageLayout(const QTextDocument& document, QSizeF area) {
    const double width = std::max(area.width(), kMinLineWidth);
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock tb = document.begin(); tb.isValid(); tb = tb.next()) {
        Block b;
        b.block = tb;
        b.paragraph = paragraphAttributes(tb.blockFormat());
        for (QTextBlock::iterator it = tb.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            b.runs.push_back(
                Run{f.position() - tb.position(), f.length(), charAttributes(f.charFormat(), defaultFont)});
        }
        layOut(b, width);
        blocks_.push_back(std::move(b));
    }
    paginate(std::max(area.height(), 1.0));
}

PageLayout::~PageLayout() = default;

void PageLayout::layOut(Block& b, double width) const {
    const ParagraphAttributes& p = b.paragraph;
    const QString text = b.block.text();
    const CharAttributes mark = charAttributes(b.block.charFormat(), b.block.document()->defaultFont());
    b.layout = std::make_unique<QTextLayout>(text, layoutFont(mark));

    QList<QTextLayout::FormatRange> formats;
    for (const Run& r : b.runs) {
        QTextCharFormat f;
        f.setFont(layoutFont(r.attributes));
        formats << QTextLayout::FormatRange{r.start, r.length, f};
    }
    b.layout->setFormats(formats);

    b.restX = p.leftIndent;
    b.firstX = p.leftIndent + p.firstLineIndent;
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    option.setAlignment(kAlign[int(p.alignment)]);
    // Stops count from the text area's edge; Qt counts from the line's start, which is
    // the first line's for the lines that hold tabs in practice.
    QList<QTextOption::Tab> tabs;
    double last = b.firstX;
    auto add = [&](double at, QTextOption::TabType type, QChar delimiter = QChar()) {
        if (at > b.firstX && at > last) {
            tabs << QTextOption::Tab(at - b.firstX, type, delimiter);
            last = at;
        }
    };
    if (p.firstLineIndent < 0 && (p.tabs.isEmpty() || p.tabs.first().position > p.leftIndent))
        add(p.leftIndent, QTextOption::LeftTab);  // a hanging indent is a stop of its own
    for (const TabStop& t : p.tabs) {
        static const QTextOption::TabType kType[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                     QTextOption::CenterTab, QTextOption::DelimiterTab};
        add(t.position, kType[int(t.kind)], t.kind == TabStop::Decimal ? QChar(u'.') : QChar());
    }
    for (double at = (std::floor(last / kDefaultTabInterval) + 1) * kDefaultTabInterval; at < width;
         at += kDefaultTabInterval)
        add(at, QTextOption::LeftTab);
    option.setTabs(tabs);
    option.setTabStopDistance(kDefaultTabInterval);
    b.layout->setTextOption(option);

    const double rest = std::max(width - p.leftIndent - p.rightIndent, kMinLineWidth);
    const double first = std::max(rest - p.firstLineIndent, kMinLineWidth);
    b.layout->beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = b.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(i == 0 ? first : rest);
        line.setPosition(QPointF(0, 0));
    }
    b.layout->endLayout();
}

double PageLayout::lineHeight(const Block& b, int index, double* baselineOffset) const {
    const QTextLine line = b.layout->lineAt(index);
    const double natural = line.ascent() + line.descent() + std::max(0.0, line.leading());
    const ParagraphAttributes& p = b.paragraph;
    double h = natural;
    if (p.lineSpacing != 0) {
        if (p.lineMultiple)
            h = natural * std::abs(p.lineSpacing) / kMultipleBase;
        else if (p.lineSpacing > 0)
            h = std::max(natural, double(p.lineSpacing));
        else
            h = -p.lineSpacing;
    }
    if (baselineOffset)
        *baselineOffset = h - line.descent();  // extra room goes above the text
    return h;
}

double PageLayout::firstLineHeight(const Block& b) const { return lineHeight(b, 0, nullptr); }

double PageLayout::height(const Block& b) const {
    double h = 0;
    for (int i = 0; i < b.layout->lineCount(); ++i)
        h += lineHeight(b, i, nullptr);
    return h;
}

void PageLayout::paginate(double pageHeight) {
    double y = 0;
    bool pageHasLines = false, pageByOverflow = false;
    pageFirstLine_.push_back(0);
    auto newPage = [&](bool overflow) {
        pageFirstLine_.push_back(int(lines_.size()));
        y = 0;
        pageHasLines = false;
        pageByOverflow = overflow;
    };
    for (size_t bi = 0; bi < blocks_.size(); ++bi) {
        const Block& b = blocks_[bi];
        const ParagraphAttributes& p = b.paragraph;
        if (p.pageBreakBefore && pageHasLines)
            newPage(false);
        if (p.keepWithNext && pageHasLines && bi + 1 < blocks_.size()) {
            const Block& next = blocks_[bi + 1];
            const double together =
                p.spaceBefore + height(b) + p.spaceAfter + next.paragraph.spaceBefore + firstLineHeight(next);
            if (y + together > pageHeight && together <= pageHeight && !next.paragraph.pageBreakBefore)
                newPage(true);
        }
        // Space before is dropped at the top of a page the text ran onto.
        if (pageHasLines || !pageByOverflow)
            y += p.spaceBefore;
        for (int li = 0; li < b.layout->lineCount(); ++li) {
            double baseline = 0;
            const double h = lineHeight(b, li, &baseline);
            if (pageHasLines && y + h > pageHeight + 0.01)
                newPage(true);
            lines_.push_back(Line{int(bi), li, y + baseline});
            y += h;
            pageHasLines = true;
        }
        y += p.spaceAfter;
    }
}

int PageLayout::pageStart(int page) const {
    if (page <= 0 || page >= pageCount() || size_t(pageFirstLine_[size_t(page)]) >= lines_.size())
        return 0;
    const Line& l = lines_[size_t(pageFirstLine_[size_t(page)])];
    const Block& b = blocks_[size_t(l.block)];
    return b.block.position() + b.layout->lineAt(l.line).textStart();
}

int PageLayout::pageAt(int position) const {
    int page = 0;
    while (page + 1 < pageCount() && pageStart(page + 1) <= position)
        ++page;
    return page;
}

std::vector<PageLayout::Piece> PageLayout::pieces(int page) const {
    std::vector<Piece> out;
    if (page < 0 || page >= pageCount())
        return out;
    const size_t from = size_t(pageFirstLine_[size_t(page)]);
    const size_t to = page + 1 < pageCount() ? size_t(pageFirstLine_[size_t(page) + 1]) : lines_.size();
    for (size_t i = from; i < to; ++i) {
        const Line& l = lines_[i];
        const Block& b = blocks_[size_t(l.block)];
        const QString text = b.block.text();
        const QTextLine line = b.layout->lineAt(l.line);
        const double x0 = l.line == 0 ? b.firstX : b.restX;
        const bool byWord = b.paragraph.alignment == Alignment::Justify;
        const int start = line.textStart();
        int end = start + line.textLength();
        while (end > start && blank(text[end - 1]))
            --end;
        const bool hyphenated = end > start && text[end - 1] == QChar(0x00AD);
        for (const Run& r : b.runs) {
            const int s = std::max(start, r.start), e = std::min(end, r.start + r.length);
            double rise = 0;
            if (r.attributes.position == VerticalPosition::Superscript)
                rise = -kSuperscriptRise * pointsToTwips(r.attributes.pointSize);
            else if (r.attributes.position == VerticalPosition::Subscript)
                rise = kSubscriptDrop * pointsToTwips(r.attributes.pointSize);
            for (int p = s; p < e;) {
                // One piece: up to a tab, or in a justified line up to a blank.
                while (p < e && (text[p] == QLatin1Char('\t') || (byWord && text[p] == QLatin1Char(' '))))
                    ++p;
                int q = p;
                while (q < e && text[q] != QLatin1Char('\t') && !(byWord && text[q] == QLatin1Char(' ')))
                    ++q;
                if (q > p) {
                    QString piece = text.mid(p, q - p);
                    piece.remove(QChar(0x00AD));
                    if (hyphenated && q == end)
                        piece += QLatin1Char('-');
                    if (!piece.trimmed().isEmpty())
                        out.push_back(Piece{piece, x0 + line.cursorToX(p), l.baseline + rise, r.attributes});
                }
                p = q;
            }
        }
    }
    return out;
}

}  // namespace qorvel::rtf
