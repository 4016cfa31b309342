#include "rtf/rtf_reader.h"

#include "engine/codepage.h"
#include "rtf/rtf_lexer.h"
#include "rtf/text_attributes.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel::rtf {

namespace {

// Limits that keep hostile input from costing more than its size.
constexpr int kMaxDepth = 256;        // deeper groups share the state of this level
constexpr int kMaxTabs = 64;          // per paragraph, as word processors allow
constexpr int kMaxFallback = 16;      // \uc
constexpr int kMaxLength = 63360;     // twips (44 inches): indents, spacing, tab stops
constexpr int kMinPage = 720;         // a sheet is at least half an inch each way
constexpr int kMaxHalfPoints = 3276;  // 1638 points

constexpr int kAnsi = 1252;

int clampLength(int v) { return std::clamp(v, -kMaxLength, kMaxLength); }

enum class Dest : uint8_t { Text, Skip, FontTable, ColorTable };

struct CharState {
    int font = -1;  // font number; -1 until \f, meaning \deff
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int color = 0;
    VerticalPosition position = VerticalPosition::Normal;

    friend bool operator==(const CharState&, const CharState&) = default;
};

struct Group {
    Dest dest = Dest::Text;
    CharState chr;
    ParagraphAttributes para;
    TabStop::Kind nextTab = TabStop::Left;
    int fallback = 1;  // \uc
};

enum class W {
    // text
    Par, Line, Tab, Page, Sect, Cell, Row, U, Char,
    // character
    Plain, F, Fs, B, I, Ul, UlNone, Strike, Cf, Super, Sub, NoSuperSub, Up, Dn, V,
    // paragraph
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, PageBb, Keepn,
    // document and section
    Ansicpg, Mac, Pc, Pca, Deff, Uc, Sectd, SbkNone, SbkPage,
    PaperW, PaperH, MargL, MargR, MargT, MargB, PgWSxn, PgHSxn, MargLSxn, MargRSxn, MargTSxn, MargBSxn,
    // destinations
    FontTable, ColorTable, Skip, Picture, ShpPict,
    // inside the font and colour tables
    FCharset, Cpg, Red, Green, Blue,
};

struct WordInfo {
    W id;
    char16_t ch = 0;  // W::Char
};

const std::unordered_map<std::string_view, WordInfo>& words() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t{
            {"par", {W::Par}}, {"line", {W::Line}}, {"tab", {W::Tab}}, {"page", {W::Page}},
            {"sect", {W::Sect}}, {"cell", {W::Cell}}, {"nestcell", {W::Cell}}, {"row", {W::Row}},
            {"nestrow", {W::Row}}, {"u", {W::U}},
            {"emdash", {W::Char, 0x2014}}, {"endash", {W::Char, 0x2013}}, {"emspace", {W::Char, 0x2003}},
            {"enspace", {W::Char, 0x2002}}, {"qmspace", {W::Char, 0x2005}}, {"bullet", {W::Char, 0x2022}},
            {"lquote", {W::Char, 0x2018}}, {"rquote", {W::Char, 0x2019}}, {"ldblquote", {W::Char, 0x201C}},
            {"rdblquote", {W::Char, 0x201D}}, {"zwj", {W::Char, 0x200D}}, {"zwnj", {W::Char, 0x200C}},
            {"zwbo", {W::Char, 0x200B}},
            {"plain", {W::Plain}}, {"f", {W::F}}, {"fs", {W::Fs}}, {"b", {W::B}}, {"i", {W::I}},
            {"ul", {W::Ul}}, {"ulnone", {W::UlNone}}, {"strike", {W::Strike}}, {"striked", {W::Strike}},
            {"cf", {W::Cf}}, {"super", {W::Super}}, {"sub", {W::Sub}}, {"nosupersub", {W::NoSuperSub}},
            {"up", {W::Up}}, {"dn", {W::Dn}}, {"v", {W::V}},
            {"pard", {W::Pard}}, {"ql", {W::Ql}}, {"qc", {W::Qc}}, {"qr", {W::Qr}}, {"qj", {W::Qj}},
            {"qd", {W::Qj}}, {"li", {W::Li}}, {"lin", {W::Li}}, {"ri", {W::Ri}}, {"rin", {W::Ri}},
            {"fi", {W::Fi}}, {"sb", {W::Sb}}, {"sa", {W::Sa}}, {"sl", {W::Sl}}, {"slmult", {W::SlMult}},
            {"tx", {W::Tx}}, {"tqr", {W::Tqr}}, {"tqc", {W::Tqc}}, {"tqdec", {W::Tqdec}},
            {"pagebb", {W::PageBb}}, {"keepn", {W::Keepn}},
            {"ansicpg", {W::Ansicpg}}, {"mac", {W::Mac}}, {"pc", {W::Pc}}, {"pca", {W::Pca}},
            {"deff", {W::Deff}}, {"uc", {W::Uc}}, {"sectd", {W::Sectd}}, {"sbknone", {W::SbkNone}},
            {"sbkpage", {W::SbkPage}}, {"sbkcol", {W::SbkPage}}, {"sbkeven", {W::SbkPage}},
            {"sbkodd", {W::SbkPage}},
            {"paperw", {W::PaperW}}, {"paperh", {W::PaperH}}, {"margl", {W::MargL}}, {"margr", {W::MargR}},
            {"margt", {W::MargT}}, {"margb", {W::MargB}}, {"pgwsxn", {W::PgWSxn}}, {"pghsxn", {W::PgHSxn}},
            {"marglsxn", {W::MargLSxn}}, {"margrsxn", {W::MargRSxn}}, {"margtsxn", {W::MargTSxn}},
            {"margbsxn", {W::MargBSxn}},
            {"fonttbl", {W::FontTable}}, {"colortbl", {W::ColorTable}},
            {"pict", {W::Picture}}, {"object", {W::Picture}}, {"shp", {W::Picture}}, {"shpgrp", {W::Picture}},
            {"shppict", {W::ShpPict}},
            {"fcharset", {W::FCharset}}, {"cpg", {W::Cpg}}, {"red", {W::Red}}, {"green", {W::Green}},
            {"blue", {W::Blue}},
        };
        // Destinations that are not marked \* but hold nothing for the page.
        for (std::string_view d :
             {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "annotation", "atnid", "atnauthor", "atntime", "atnref", "atndate", "fldinst",
              "nonshppict", "xe", "tc", "txe", "rxe", "template", "comment", "doccomm", "author", "operator",
              "title", "subject", "keywords", "listtable", "listoverridetable", "revtbl", "rsidtbl", "do",
              "pgdsctbl", "filetbl", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "datafield", "themedata",
              "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "mmath"})
            t.emplace(d, WordInfo{W::Skip});
        return t;
    }();
    return table;
}

int codepageOfCharset(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;  // the document's code page
    }
}

class Reader {
public:
    Reader(QTextDocument& doc, PageSettings& page, ReadReport& report)
        : doc_(doc), page_(page), report_(report), cursor_(&doc) {}

    void run(QByteArrayView bytes);

private:
    struct Font {
        QString name;
        int codepage = 0;  // 0: the document's
    };
    struct PageValue {
        std::optional<int> doc, section;
        int resolve(int fallback, int low, int high) const {
            return std::clamp(section.value_or(doc.value_or(fallback)), low, high);
        }
    };

    Group& cur() { return stack_.back(); }
    void openGroup();
    void closeGroup();
    void word(const RtfToken& t);
    void symbol(int c);
    void text(QByteArrayView bytes);
    void textByte(char b);
    void unicode(int value);

    void put(const QString& s);
    void flushBytes();
    void flushText();
    void ensureBlock();
    void endParagraph();
    void finish();
    QTextCharFormat formatOf(const CharState& s);
    int codepageNow() const;
    QString decode(const QByteArray& bytes, int codepage);
    void entryText();
    void commitFont();

    QTextDocument& doc_;
    PageSettings& page_;
    ReadReport& report_;
    QTextCursor cursor_;

    std::vector<Group> stack_;
    int flattened_ = 0;  // groups opened beyond kMaxDepth, not yet closed
    bool flattenedSeen_ = false;
    bool ignorable_ = false;  // \* seen at the start of the current group
    bool groupStart_ = false;
    int skipFallback_ = 0;
    bool ended_ = false;

    int ansiCodepage_ = kAnsi;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    std::vector<QColor> colors_;  // invalid: automatic
    std::map<int, QStringDecoder> decoders_;
    std::vector<int> unknownCodepages_;

    // the font table entry being read
    int entryNumber_ = 0;
    QString entryName_;
    QByteArray entryBytes_;  // not yet decoded
    int entryCodepage_ = 0;
    // the colour table entry being read
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    QByteArray bytes_;  // undecoded text, in code page bytesCodepage_
    int bytesCodepage_ = kAnsi;
    QString text_;  // decoded text not yet in the document, in format textState_
    CharState textState_;
    std::optional<CharState> formatState_;
    QTextCharFormat format_;

    bool needBlock_ = false;  // the last paragraph was ended; the next one starts with content
    bool blockHasText_ = false;
    bool breakBefore_ = false;   // \page: the next paragraph begins a page
    bool sectionEnded_ = false;  // \sect: the next paragraph begins a section
    bool sectionBreaks_ = true;  // the current section starts on a new page
    int section_ = 0;
    int pictures_ = 0;

    PageValue width_, height_, left_, right_, top_, bottom_;
};

void Reader::run(QByteArrayView bytes) {
    RtfLexer lexer(bytes);
    // Everything before the first group is ignored; looksLikeRtf() vouched for it.
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End && !ended_; t = lexer.next()) {
        if (stack_.empty() && t.kind != RtfToken::Kind::GroupOpen)
            continue;
        if (t.kind != RtfToken::Kind::Text && t.kind != RtfToken::Kind::Byte)
            flushBytes();
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        switch (t.kind) {
        case RtfToken::Kind::GroupOpen: openGroup(); break;
        case RtfToken::Kind::GroupClose: closeGroup(); break;
        case RtfToken::Kind::Word:
            if (t.bytes == "bin") {  // raw data, in every destination
                if (t.param > 0)
                    lexer.skipBytes(t.param);
            } else if (skipFallback_ > 0) {
                --skipFallback_;
            } else {
                word(t);
            }
            break;
        case RtfToken::Kind::Symbol:
            if (skipFallback_ > 0) {
                --skipFallback_;
                break;
            }
            if (t.param == '*' && atGroupStart) {
                ignorable_ = true;
                groupStart_ = true;  // the next word decides
                break;
            }
            symbol(t.param);
            break;
        case RtfToken::Kind::Byte: textByte(char(t.param)); break;
        case RtfToken::Kind::Text: text(t.bytes); break;
        case RtfToken::Kind::End: break;
        }
        if (!groupStart_)
            ignorable_ = false;
    }
    if (!ended_) {
        const int open = int(stack_.size()) + flattened_;
        report_.problems << QStringLiteral(
                                "The RTF text breaks off before its end (%1 group(s) left open); "
                                "the text up to the break was loaded.")
                                .arg(open);
        flushBytes();
        if (!stack_.empty())
            finish();
    }
    if (flattenedSeen_)
        report_.problems << QStringLiteral("Groups nested more than %1 deep were read as one level.").arg(kMaxDepth);
    if (pictures_ > 0)
        report_.problems << QStringLiteral("%1 picture(s) could not be loaded; \"%2\" marks where each was.")
                                .arg(pictures_)
                                .arg(kPicturePlaceholder);
    if (!unknownCodepages_.empty()) {
        QStringList pages;
        for (size_t i = 0; i < std::min<size_t>(unknownCodepages_.size(), 3); ++i)
            pages << QString::number(unknownCodepages_[i]);
        if (unknownCodepages_.size() > 3)
            pages << QStringLiteral("others");
        report_.problems << QStringLiteral("Text in code page %1 was read as Windows-1252.").arg(pages.join(", "));
    }

    page_.width = width_.resolve(12240, kMinPage, kMaxLength);
    page_.height = height_.resolve(15840, kMinPage, kMaxLength);
    page_.left = left_.resolve(1800, 0, kMaxLength);
    page_.right = right_.resolve(1800, 0, kMaxLength);
    page_.top = top_.resolve(1440, 0, kMaxLength);
    page_.bottom = bottom_.resolve(1440, 0, kMaxLength);
}

void Reader::openGroup() {
    skipFallback_ = 0;
    if (stack_.size() >= size_t(kMaxDepth)) {
        ++flattened_;
        flattenedSeen_ = true;
        return;
    }
    stack_.push_back(stack_.empty() ? Group{} : stack_.back());
    groupStart_ = true;
}

void Reader::closeGroup() {
    skipFallback_ = 0;
    if (flattened_ > 0) {
        --flattened_;
        return;
    }
    if (stack_.empty())
        return;
    if (cur().dest == Dest::FontTable)
        commitFont();
    if (stack_.size() == 1) {
        finish();
        stack_.pop_back();
        ended_ = true;
        return;
    }
    stack_.pop_back();
}

void Reader::entryText() {
    entryName_ += decode(std::exchange(entryBytes_, QByteArray()), entryCodepage_ ? entryCodepage_ : ansiCodepage_);
}

void Reader::commitFont() {
    entryText();
    const QString name = documentSafeText(std::exchange(entryName_, QString()))
                             .replace(QLatin1Char('\t'), QLatin1Char(' '))
                             .simplified();
    if (!name.isEmpty())
        fonts_[entryNumber_] = Font{name, entryCodepage_};
}

void Reader::word(const RtfToken& t) {
    const auto found = words().find(std::string_view(t.bytes.data(), size_t(t.bytes.size())));
    Group& g = cur();
    if (found == words().end()) {
        if (ignorable_)
            g.dest = Dest::Skip;
        return;
    }
    const W id = found->second.id;
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;

    // Destinations change the group whatever it was.
    switch (id) {
    case W::Skip: g.dest = Dest::Skip; return;
    case W::FontTable: g.dest = g.dest == Dest::Skip ? Dest::Skip : Dest::FontTable; return;
    case W::ColorTable: g.dest = g.dest == Dest::Skip ? Dest::Skip : Dest::ColorTable; return;
    case W::Picture:
        if (g.dest == Dest::Text) {
            ++pictures_;
            put(kPicturePlaceholder);
        }
        g.dest = Dest::Skip;
        return;
    case W::ShpPict: return;  // its \pict is the picture
    default: break;
    }
    if (ignorable_) {  // a known word, but not one that starts a destination we read
        g.dest = Dest::Skip;
        return;
    }

    switch (g.dest) {
    case Dest::Skip: return;
    case Dest::FontTable:
        switch (id) {
        case W::F:
            commitFont();
            entryNumber_ = p;
            entryCodepage_ = 0;
            break;
        case W::FCharset: entryCodepage_ = codepageOfCharset(p); break;
        case W::Cpg: entryCodepage_ = p; break;
        case W::U:
            entryText();
            unicode(p);
            break;
        default: break;
        }
        return;
    case Dest::ColorTable:
        switch (id) {
        case W::Red: red_ = std::clamp(p, 0, 255); break;
        case W::Green: green_ = std::clamp(p, 0, 255); break;
        case W::Blue: blue_ = std::clamp(p, 0, 255); break;
        default: return;
        }
        colorGiven_ = true;
        return;
    case Dest::Text: break;
    }

    CharState& c = g.chr;
    ParagraphAttributes& a = g.para;
    auto firstSection = [&](PageValue& v) {
        if (section_ == 0)
            v.section = p;
    };
    switch (id) {
    case W::Par: endParagraph(); break;
    case W::Line: put(QString(QChar(QChar::LineSeparator))); break;
    case W::Tab:
    case W::Cell: put(QStringLiteral("\t")); break;
    case W::Row: endParagraph(); break;
    case W::Page:
        flushText();
        if (!needBlock_ && blockHasText_)
            endParagraph();
        breakBefore_ = true;
        break;
    case W::Sect:
        flushText();
        if (!needBlock_ && blockHasText_)
            endParagraph();
        sectionEnded_ = true;
        ++section_;
        break;
    case W::U: unicode(p); break;
    case W::Char: put(QString(QChar(found->second.ch))); break;

    case W::Plain: c = CharState{}; break;
    case W::F: c.font = p; break;
    case W::Fs: c.halfPoints = t.hasParam ? std::clamp(p, 2, kMaxHalfPoints) : 24; break;
    case W::B: c.bold = on; break;
    case W::I: c.italic = on; break;
    case W::Ul: c.underline = on; break;
    case W::UlNone: c.underline = false; break;
    case W::Strike: c.strike = on; break;
    case W::Cf: c.color = p; break;
    case W::Super: c.position = VerticalPosition::Superscript; break;
    case W::Sub: c.position = VerticalPosition::Subscript; break;
    case W::NoSuperSub: c.position = VerticalPosition::Normal; break;
    case W::Up: c.position = t.hasParam && p == 0 ? VerticalPosition::Normal : VerticalPosition::Superscript; break;
    case W::Dn: c.position = t.hasParam && p == 0 ? VerticalPosition::Normal : VerticalPosition::Subscript; break;
    case W::V: c.hidden = on; break;

    case W::Pard:
        a = ParagraphAttributes{};
        g.nextTab = TabStop::Left;
        break;
    case W::Ql: a.alignment = Alignment::Left; break;
    case W::Qc: a.alignment = Alignment::Center; break;
    case W::Qr: a.alignment = Alignment::Right; break;
    case W::Qj: a.alignment = Alignment::Justify; break;
    case W::Li: a.leftIndent = clampLength(p); break;
    case W::Ri: a.rightIndent = clampLength(p); break;
    case W::Fi: a.firstLineIndent = clampLength(p); break;
    case W::Sb: a.spaceBefore = std::clamp(p, 0, kMaxLength); break;
    case W::Sa: a.spaceAfter = std::clamp(p, 0, kMaxLength); break;
    case W::Sl: a.lineSpacing = clampLength(p); break;
    case W::SlMult: a.lineMultiple = on; break;
    case W::Tqr: g.nextTab = TabStop::Right; break;
    case W::Tqc: g.nextTab = TabStop::Center; break;
    case W::Tqdec: g.nextTab = TabStop::Decimal; break;
    case W::Tx: {
        const TabStop stop{std::clamp(p, 0, kMaxLength), g.nextTab};
        g.nextTab = TabStop::Left;
        auto at = std::lower_bound(a.tabs.begin(), a.tabs.end(), stop.position,
                                   [](const TabStop& s, int pos) { return s.position < pos; });
        if (at != a.tabs.end() && at->position == stop.position)
            *at = stop;
        else if (a.tabs.size() < kMaxTabs)
            a.tabs.insert(at, stop);
        break;
    }
    case W::PageBb: a.pageBreakBefore = on; break;
    case W::Keepn: a.keepWithNext = on; break;

    case W::Ansicpg: ansiCodepage_ = p > 0 ? p : kAnsi; break;
    case W::Mac: ansiCodepage_ = 10000; break;
    case W::Pc: ansiCodepage_ = 437; break;
    case W::Pca: ansiCodepage_ = 850; break;
    case W::Deff: defaultFont_ = p; break;
    case W::Uc: g.fallback = std::clamp(p, 0, kMaxFallback); break;
    case W::Sectd: sectionBreaks_ = true; break;
    case W::SbkNone: sectionBreaks_ = false; break;
    case W::SbkPage: sectionBreaks_ = true; break;

    case W::PaperW: width_.doc = p; break;
    case W::PaperH: height_.doc = p; break;
    case W::MargL: left_.doc = p; break;
    case W::MargR: right_.doc = p; break;
    case W::MargT: top_.doc = p; break;
    case W::MargB: bottom_.doc = p; break;
    case W::PgWSxn: firstSection(width_); break;
    case W::PgHSxn: firstSection(height_); break;
    case W::MargLSxn: firstSection(left_); break;
    case W::MargRSxn: firstSection(right_); break;
    case W::MargTSxn: firstSection(top_); break;
    case W::MargBSxn: firstSection(bottom_); break;
    default: break;
    }
}

void Reader::symbol(int c) {
    const Dest d = cur().dest;
    if (d == Dest::FontTable || d == Dest::ColorTable) {
        if (c == '{' || c == '}' || c == '\\')
            text(QByteArrayView(QByteArray(1, char(c))));
        return;
    }
    if (d != Dest::Text)
        return;
    switch (c) {
    case '~': put(QString(QChar(0x00A0))); break;
    case '-': put(QString(QChar(0x00AD))); break;
    case '_': put(QString(QChar(0x2011))); break;
    case '{':
    case '}':
    case '\\': put(QString(QChar(c))); break;
    default: break;
    }
}

void Reader::text(QByteArrayView bytes) {
    if (skipFallback_ > 0) {
        const qsizetype k = std::min<qsizetype>(skipFallback_, bytes.size());
        bytes = bytes.sliced(k);
        skipFallback_ -= int(k);
    }
    switch (cur().dest) {
    case Dest::Text: {
        if (bytes.isEmpty() || cur().chr.hidden)
            return;
        const int cp = codepageNow();
        if (!bytes_.isEmpty() && cp != bytesCodepage_)
            flushBytes();
        bytesCodepage_ = cp;
        bytes_.append(bytes.data(), bytes.size());
        return;
    }
    case Dest::FontTable:
        for (char b : bytes) {
            if (b == ';')
                commitFont();
            else
                entryBytes_ += b;
        }
        return;
    case Dest::ColorTable:
        for (char b : bytes) {
            if (b != ';')
                continue;
            colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorGiven_ = false;
        }
        return;
    case Dest::Skip: return;
    }
}

void Reader::textByte(char b) {
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    if (cur().dest == Dest::FontTable)
        entryBytes_ += b;
    else
        text(QByteArrayView(&b, 1));
}

void Reader::unicode(int value) {
    skipFallback_ = cur().fallback;
    const int unit = value < 0 ? value + 65536 : value;
    if (unit <= 0 || unit > 0xFFFF)
        return;
    if (cur().dest == Dest::FontTable)
        entryName_ += QChar(char16_t(unit));
    else
        put(QString(QChar(char16_t(unit))));
}

int Reader::codepageNow() const {
    const int font = stack_.back().chr.font < 0 ? defaultFont_ : stack_.back().chr.font;
    const auto f = fonts_.find(font);
    return f != fonts_.end() && f->second.codepage != 0 ? f->second.codepage : ansiCodepage_;
}

QString Reader::decode(const QByteArray& bytes, int codepage) {
    if (codepage != kAnsi) {
        auto it = decoders_.find(codepage);
        if (it == decoders_.end()) {
            QStringDecoder d(QByteArray("windows-" + QByteArray::number(codepage)));
            if (!d.isValid())
                d = QStringDecoder(QByteArray("cp" + QByteArray::number(codepage)));
            if (!d.isValid() &&
                std::find(unknownCodepages_.begin(), unknownCodepages_.end(), codepage) == unknownCodepages_.end())
                unknownCodepages_.push_back(codepage);
            it = decoders_.emplace(codepage, std::move(d)).first;
        }
        if (it->second.isValid()) {
            it->second.resetState();
            return it->second.decode(bytes);
        }
    }
    return QString::fromStdString(engine::cp1252::toUtf8(std::string_view(bytes.data(), size_t(bytes.size()))));
}

void Reader::flushBytes() {
    if (bytes_.isEmpty())
        return;
    const QByteArray b = std::exchange(bytes_, QByteArray());
    put(decode(b, bytesCodepage_));
}

void Reader::put(const QString& s) {
    if (stack_.empty() || cur().dest != Dest::Text || cur().chr.hidden || s.isEmpty())
        return;
    if (!text_.isEmpty() && !(textState_ == cur().chr))
        flushText();
    textState_ = cur().chr;
    text_ += s;
}

QTextCharFormat Reader::formatOf(const CharState& s) {
    if (formatState_ && *formatState_ == s)
        return format_;
    CharAttributes a;
    const auto f = fonts_.find(s.font < 0 ? defaultFont_ : s.font);
    if (f != fonts_.end())
        a.family = f->second.name;
    a.pointSize = s.halfPoints / 2.0;
    a.bold = s.bold;
    a.italic = s.italic;
    a.underline = s.underline;
    a.strike = s.strike;
    // Black is what "automatic" prints as; some writers name it instead of leaving entry 0 empty.
    if (s.color >= 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)] != QColor(Qt::black))
        a.color = colors_[size_t(s.color)];
    a.position = s.position;
    formatState_ = s;
    format_ = charFormat(a);
    return format_;
}

void Reader::ensureBlock() {
    if (!needBlock_)
        return;
    cursor_.insertBlock();
    needBlock_ = false;
    blockHasText_ = false;
}

void Reader::flushText() {
    const QString t = documentSafeText(std::exchange(text_, QString()));
    if (t.isEmpty())
        return;
    ensureBlock();
    cursor_.insertText(t, formatOf(textState_));
    blockHasText_ = true;
}

// Gives the paragraph the properties in force at its mark. Leaves no new block behind:
// a trailing \par does not add an empty paragraph.
void Reader::endParagraph() {
    flushText();
    ensureBlock();
    ParagraphAttributes a = cur().para;
    if (a.lineMultiple)
        a.lineSpacing = std::abs(a.lineSpacing);
    if (a.lineMultiple && a.lineSpacing == 240)
        a.lineSpacing = 0;  // written by many for "single"
    if (a.lineSpacing == 0)
        a.lineMultiple = false;
    if (breakBefore_ || (sectionEnded_ && sectionBreaks_))
        a.pageBreakBefore = true;
    breakBefore_ = sectionEnded_ = false;
    cursor_.setBlockFormat(blockFormat(a));
    cursor_.setBlockCharFormat(formatOf(cur().chr));
    needBlock_ = true;
}

void Reader::finish() {
    flushText();
    if (!needBlock_) {
        endParagraph();
        needBlock_ = true;
    }
}

}  // namespace

QString ReadReport::summary() const {
    QStringList lines;
    if (plainText)
        lines << QStringLiteral("The text is not RTF; it was loaded as plain text.");
    lines << problems;
    return lines.join(QLatin1Char('\n'));
}

bool looksLikeRtf(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

namespace {

void readPlainText(QByteArrayView bytes, QTextDocument& doc) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromStdString(engine::cp1252::toUtf8(std::string_view(bytes.data(), size_t(bytes.size()))));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor(&doc);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(documentSafeText(lines[i]));
    }
}

}  // namespace

ReadReport readRtf(QByteArrayView bytes, QTextDocument& document, PageSettings& page) {
    ReadReport report;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    page = PageSettings{};
    if (looksLikeRtf(bytes)) {
        Reader(document, page, report).run(bytes);
    } else if (!bytes.trimmed().isEmpty()) {
        report.plainText = true;
        readPlainText(bytes, document);
    }
    document.setUndoRedoEnabled(undo);
    return report;
}

}  // namespace qorvel::rtf
