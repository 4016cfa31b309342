#include "rtf/rtf_writer.h"

#include "engine/codepage.h"
#include "rtf/text_attributes.h"

#include <QTextBlock>
#include <QTextDocument>

namespace qorvel::rtf {

namespace {

void number(QByteArray& out, const char* word, int value) {
    out += '\\';
    out += word;
    out += QByteArray::number(value);
}

// Body text uses the control symbols for tabs, breaks and the special spaces and
// hyphens; a font name (`inName`) is plain text to readers, which skip those symbols
// there, so it takes the characters themselves.
void text(QByteArray& out, const QString& s, bool inName = false) {
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '{': out += "\\{"; continue;
        case '}': out += "\\}"; continue;
        case QChar::ObjectReplacementCharacter: continue;  // pictures are not written
        default: break;
        }
        if (!inName) {
            switch (c) {
            case '\t': out += "\\tab "; continue;
            case QChar::LineSeparator: out += "\\line "; continue;
            case 0x00A0: out += "\\~"; continue;
            case 0x00AD: out += "\\-"; continue;
            case 0x2011: out += "\\_"; continue;
            default: break;
            }
        } else if (c == QChar::LineSeparator) {
            continue;
        }
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (!ch.isSurrogate()) {
            const auto byte = engine::cp1252::fromUtf8(QString(ch).toStdString());
            if (byte && byte->size() == 1) {
                out += "\\'" + QByteArray::number(static_cast<unsigned char>((*byte)[0]), 16).rightJustified(2, '0');
                continue;
            }
        }
        number(out, "u", c > 32767 ? int(c) - 65536 : int(c));
        out += '?';
    }
}

// Both for the document and for its section: readers differ in which they take.
void pageSettings(QByteArray& out, const PageSettings& page) {
    const int values[] = {page.width, page.height, page.left, page.right, page.top, page.bottom};
    static const char* const kDocument[] = {"paperw", "paperh", "margl", "margr", "margt", "margb"};
    static const char* const kSection[] = {"pgwsxn", "pghsxn", "marglsxn", "margrsxn", "margtsxn", "margbsxn"};
    for (size_t i = 0; i < std::size(values); ++i)
        number(out, kDocument[i], values[i]);
    out += "\n\\sectd";
    for (size_t i = 0; i < std::size(values); ++i)
        number(out, kSection[i], values[i]);
    out += '\n';
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) { fontIndex(doc.defaultFont().family()); }

    QByteArray write(const PageSettings& page);

private:
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    void paragraph(QByteArray& out, const QTextBlock& block);
    void charProperties(QByteArray& out, const CharAttributes& a);

    const QTextDocument& doc_;
    QStringList fonts_;
    QList<QColor> colors_;
};

QByteArray Writer::write(const PageSettings& page) {
    QByteArray body;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
        paragraph(body, b);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deftab720\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        text(out, QString(fonts_[i]).replace(QLatin1Char(';'), QLatin1Char(',')), true);  // ";" ends a name
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors_) {
        number(out, "red", c.red());
        number(out, "green", c.green());
        number(out, "blue", c.blue());
        out += ';';
    }
    out += "}\n{\\*\\generator Qorvel;}\n";
    pageSettings(out, page);
    out += body;
    out += "}\n";
    return out;
}

int Writer::fontIndex(const QString& family) {
    qsizetype i = fonts_.indexOf(family);
    if (i < 0) {
        i = fonts_.size();
        fonts_ << family;
    }
    return int(i);
}

int Writer::colorIndex(const QColor& color) {
    const QColor c = color.toRgb();
    qsizetype i = colors_.indexOf(c);
    if (i < 0) {
        i = colors_.size();
        colors_ << c;
    }
    return int(i) + 1;  // entry 0 is "automatic"
}

void Writer::paragraph(QByteArray& out, const QTextBlock& block) {
    const ParagraphAttributes a = paragraphAttributes(block.blockFormat());
    out += "\\pard\\plain";
    static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    out += kAlign[int(a.alignment)];
    if (a.leftIndent)
        number(out, "li", a.leftIndent);
    if (a.rightIndent)
        number(out, "ri", a.rightIndent);
    if (a.firstLineIndent)
        number(out, "fi", a.firstLineIndent);
    if (a.spaceBefore)
        number(out, "sb", a.spaceBefore);
    if (a.spaceAfter)
        number(out, "sa", a.spaceAfter);
    if (a.lineSpacing) {
        number(out, "sl", a.lineSpacing);
        number(out, "slmult", a.lineMultiple ? 1 : 0);
    }
    for (const TabStop& t : a.tabs) {
        static const char* const kKind[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
        out += kKind[int(t.kind)];
        number(out, "tx", t.position);
    }
    if (a.pageBreakBefore)
        out += "\\pagebb";
    if (a.keepWithNext)
        out += "\\keepn";
    // The paragraph mark's own font sets the height of an empty paragraph.
    charProperties(out, charAttributes(block.charFormat(), doc_.defaultFont()));
    out += '\n';

    for (QTextBlock::iterator it = block.begin(); !it.atEnd();) {
        const CharAttributes run = charAttributes(it.fragment().charFormat(), doc_.defaultFont());
        QString s = it.fragment().text();
        for (++it; !it.atEnd(); ++it) {
            if (!(charAttributes(it.fragment().charFormat(), doc_.defaultFont()) == run))
                break;
            s += it.fragment().text();
        }
        out += "{\\plain";
        charProperties(out, run);
        out += ' ';
        text(out, s);
        out += '}';
    }
    out += "\\par\n";
}

void Writer::charProperties(QByteArray& out, const CharAttributes& a) {
    number(out, "f", fontIndex(a.family));
    number(out, "fs", qRound(a.pointSize * 2));
    if (a.bold)
        out += "\\b";
    if (a.italic)
        out += "\\i";
    if (a.underline)
        out += "\\ul";
    if (a.strike)
        out += "\\strike";
    if (a.color.isValid())
        number(out, "cf", colorIndex(a.color));
    if (a.position == VerticalPosition::Superscript)
        out += "\\super";
    else if (a.position == VerticalPosition::Subscript)
        out += "\\sub";
}

}  // namespace

QByteArray writeRtf(const QTextDocument& document, const PageSettings& page) { return Writer(document).write(page); }

}  // namespace qorvel::rtf
