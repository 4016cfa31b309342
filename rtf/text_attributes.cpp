#include "rtf/text_attributes.h"

#include "rtf/units.h"

#include <QFont>
#include <algorithm>

namespace qorvel::rtf {

namespace {

// Not a Qt property: pagination keeps such a paragraph on the page of the next one.
constexpr int kKeepWithNextProperty = QTextFormat::UserProperty + 1;

constexpr int kMultipleBase = 240;  // RTF's single line in a \slmult spacing

}  // namespace

CharAttributes charAttributes(const QTextCharFormat& format, const QFont& documentFont) {
    CharAttributes a;
    const QStringList families = format.fontFamilies().toStringList();
    a.family = families.isEmpty() ? documentFont.family() : families.first();
    a.pointSize = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : documentFont.pointSizeF();
    if (a.pointSize <= 0)
        a.pointSize = 12;
    a.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold : documentFont.bold();
    a.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : documentFont.italic();
    a.underline = format.fontUnderline();
    a.strike = format.fontStrikeOut();
    if (format.foreground().style() != Qt::NoBrush)
        a.color = format.foreground().color();
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: a.position = VerticalPosition::Superscript; break;
    case QTextCharFormat::AlignSubScript: a.position = VerticalPosition::Subscript; break;
    default: break;
    }
    return a;
}

QTextCharFormat charFormat(const CharAttributes& a) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{a.family});
    f.setFontPointSize(a.pointSize);
    f.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(a.italic);
    f.setFontUnderline(a.underline);
    f.setFontStrikeOut(a.strike);
    if (a.color.isValid())
        f.setForeground(a.color);
    if (a.position == VerticalPosition::Superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (a.position == VerticalPosition::Subscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

ParagraphAttributes paragraphAttributes(const QTextBlockFormat& f) {
    ParagraphAttributes a;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
        a.alignment = Alignment::Justify;
    else if (h & Qt::AlignHCenter)
        a.alignment = Alignment::Center;
    else if (h & (Qt::AlignRight | Qt::AlignTrailing))
        a.alignment = Alignment::Right;
    a.leftIndent = documentPixelsToTwips(f.leftMargin());
    a.rightIndent = documentPixelsToTwips(f.rightMargin());
    a.firstLineIndent = documentPixelsToTwips(f.textIndent());
    a.spaceBefore = documentPixelsToTwips(f.topMargin());
    a.spaceAfter = documentPixelsToTwips(f.bottomMargin());
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        a.lineSpacing = qRound(f.lineHeight() * kMultipleBase / 100.0);
        a.lineMultiple = true;
        break;
    case QTextBlockFormat::MinimumHeight: a.lineSpacing = documentPixelsToTwips(f.lineHeight()); break;
    case QTextBlockFormat::FixedHeight: a.lineSpacing = -documentPixelsToTwips(f.lineHeight()); break;
    default: break;
    }
    for (const QTextOption::Tab& t : f.tabPositions()) {
        TabStop s;
        s.position = documentPixelsToTwips(t.position);
        switch (t.type) {
        case QTextOption::RightTab: s.kind = TabStop::Right; break;
        case QTextOption::CenterTab: s.kind = TabStop::Center; break;
        case QTextOption::DelimiterTab: s.kind = TabStop::Decimal; break;
        default: break;
        }
        a.tabs << s;
    }
    a.pageBreakBefore = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    a.keepWithNext = f.boolProperty(kKeepWithNextProperty);
    return a;
}

QTextBlockFormat blockFormat(const ParagraphAttributes& a) {
    QTextBlockFormat f;
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    f.setAlignment(kAlign[int(a.alignment)]);
    f.setLeftMargin(twipsToDocumentPixels(a.leftIndent));
    f.setRightMargin(twipsToDocumentPixels(a.rightIndent));
    f.setTextIndent(twipsToDocumentPixels(a.firstLineIndent));
    f.setTopMargin(twipsToDocumentPixels(a.spaceBefore));
    f.setBottomMargin(twipsToDocumentPixels(a.spaceAfter));
    if (a.lineSpacing != 0) {
        if (a.lineMultiple)
            f.setLineHeight(std::abs(a.lineSpacing) * 100.0 / kMultipleBase, QTextBlockFormat::ProportionalHeight);
        else if (a.lineSpacing > 0)
            f.setLineHeight(twipsToDocumentPixels(a.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(twipsToDocumentPixels(-a.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!a.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop& s : a.tabs) {
            static const QTextOption::TabType kType[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                         QTextOption::CenterTab, QTextOption::DelimiterTab};
            tabs << QTextOption::Tab(twipsToDocumentPixels(s.position), kType[int(s.kind)],
                                     s.kind == TabStop::Decimal ? QChar(u'.') : QChar());
        }
        f.setTabPositions(tabs);
    }
    if (a.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (a.keepWithNext)
        f.setProperty(kKeepWithNextProperty, true);
    return f;
}

QString documentSafeText(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
                out += s[i];
                out += s[++i];
            } else {
                out += QChar(QChar::ReplacementCharacter);
            }
        } else if (QChar::isLowSurrogate(c) || c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter) {
            out += QChar(QChar::ReplacementCharacter);  // frame marks and object stand-ins
        } else if (c == QChar::ParagraphSeparator) {
            out += QChar(QChar::LineSeparator);
        } else if (c >= 0x20 ? c != 0x7F : c == '\t') {
            out += s[i];
        }
    }
    return out;
}

}  // namespace qorvel::rtf
