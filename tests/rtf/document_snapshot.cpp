#include "document_snapshot.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

std::vector<ParagraphSnapshot> snapshot(const QTextDocument& doc) {
    std::vector<ParagraphSnapshot> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        ParagraphSnapshot p;
        p.text = b.text();
        p.attributes = paragraphAttributes(b.blockFormat());
        p.mark = charAttributes(b.charFormat(), doc.defaultFont());
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const CharAttributes a = charAttributes(it.fragment().charFormat(), doc.defaultFont());
            if (!p.runs.empty() && p.runs.back().attributes == a)
                p.runs.back().text += it.fragment().text();
            else
                p.runs.push_back(RunSnapshot{it.fragment().text(), a});
        }
        out.push_back(std::move(p));
    }
    return out;
}

CharAttributes attributesOf(const QTextDocument& doc, const QString& text) {
    const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "text not in the document: " << text.toStdString();
        return {};
    }
    CharAttributes first;
    for (int pos = found.selectionStart() + 1; pos <= found.selectionEnd(); ++pos) {
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        c.setPosition(pos);
        const CharAttributes a = charAttributes(c.charFormat(), doc.defaultFont());
        if (pos == found.selectionStart() + 1)
            first = a;
        else if (!(a == first))
            ADD_FAILURE() << "mixed formatting in: " << text.toStdString();
    }
    return first;
}

QString fixturePath(const QString& name) { return QStringLiteral(QORVEL_FIXTURES_DIR "/rtf/") + name; }

namespace qorvel::rtf {

void PrintTo(const CharAttributes& a, std::ostream* os) {
    *os << a.family.toStdString() << ' ' << a.pointSize << "pt" << (a.bold ? " bold" : "")
        << (a.italic ? " italic" : "") << (a.underline ? " underline" : "") << (a.strike ? " strike" : "");
    if (a.color.isValid())
        *os << ' ' << a.color.name().toStdString();
    if (a.position != VerticalPosition::Normal)
        *os << (a.position == VerticalPosition::Superscript ? " super" : " sub");
}

void PrintTo(const ParagraphAttributes& a, std::ostream* os) {
    *os << "[align " << int(a.alignment) << " li " << a.leftIndent << " ri " << a.rightIndent << " fi "
        << a.firstLineIndent << " sb " << a.spaceBefore << " sa " << a.spaceAfter << " sl " << a.lineSpacing
        << (a.lineMultiple ? " mult" : "") << (a.pageBreakBefore ? " pagebb" : "") << (a.keepWithNext ? " keepn" : "")
        << " tabs";
    for (const TabStop& t : a.tabs)
        *os << ' ' << t.position << '/' << int(t.kind);
    *os << ']';
}

}  // namespace qorvel::rtf

void PrintTo(const RunSnapshot& r, std::ostream* os) {
    *os << '"' << r.text.toStdString() << "\" ";
    PrintTo(r.attributes, os);
}

void PrintTo(const ParagraphSnapshot& p, std::ostream* os) {
    *os << "\n  ";
    PrintTo(p.attributes, os);
    *os << " mark ";
    PrintTo(p.mark, os);
    for (const RunSnapshot& r : p.runs) {
        *os << "\n    ";
        PrintTo(r, os);
    }
}
