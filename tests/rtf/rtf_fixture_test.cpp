// Letters written by three independent word processors open with the text, fonts,
// sizes, styles, alignment, indents, page and page breaks each writer put in them
// (and without what each writer lost).
#include "document_snapshot.h"
#include "rtf/page_layout.h"
#include "rtf/rich_document.h"

#include <QTextBlock>
#include <gtest/gtest.h>

using namespace qorvel::rtf;

namespace {

const QStringList kPlainTexts = {
    "June 3, 2024",
    "",
    "[Name and Address]",
    "",
    "Dear [Prefix] [Last],",
    "",
    "Thank you for your continued support of the Riverside Community Library. As a member of our Friends program, "
    "you help us keep the reading room open on weekday evenings and fund the summer reading program for children "
    "across the county.",
    "",
    "Our records show your mailing address as [Street], [City], [State] [Zip]. If this is no longer correct, please "
    "let us know by returning the enclosed card or by calling the front desk, so that future newsletters reach you "
    "without delay.",
    "",
    "This year we are asking members to consider renewing at the Patron level. Patron members receive early notice "
    "of author events, a reserved seat at the autumn lecture series, and a ten percent discount at the book sale "
    "held each spring.",
    "",
    "Renewing is simple. Complete the enclosed form, check that the name [Full Name] is spelled as you would like "
    "it to appear in our annual report, and mail it in the postage-paid envelope. You may also renew in person at "
    "the circulation desk during regular hours.",
    "",
    "Thank you again, [First], for everything you do for the library. We look forward to seeing you at one of our "
    "events this season.",
    "",
    "Sincerely,",
    "",
    "",
    "",
    "Margaret Holloway",
    "Membership Coordinator",
};

const QStringList kStyledTexts = {
    "Harbor View Dental Associates",
    "1200 Marina Drive, Suite 4 | Port Alder, OR 97000 | (555) 014-2290",
    "June 3, 2024",
    "[Name and Address]",
    "Dear [First],",
    "Our records indicate that it is time for your regular six-month cleaning and examination. Regular visits help "
    "us find small problems early, when they are easier and less costly to treat, and they keep your smile healthy "
    "between appointments. We have reserved a tentative appointment for you and would be glad to confirm it or to "
    "find a time that suits you better.",
    "Please note that our office hours have changed. We are now open Monday through Thursday from 8:00 to 5:00 and "
    "on Friday from 8:00 to noon. Our Saturday hours (9:00 to 1:00) have been discontinued.",
    "Important: If you have had any changes in your health, medications, or insurance since your last visit, please "
    "bring your updated information and your insurance card to your appointment. Patients arriving more than "
    "fifteen minutes late may need to reschedule.",
    "The following services are planned for your visit:",
    "Service\tProvider\tFee",
    "Cleaning and exam\tDr. A. Lindqvist\t$145.00",
    "Bitewing X-rays\tR. Okafor, RDH\t$62.00",
    "Fluoride treatment\tR. Okafor, RDH\t$38.00",
    "If you need to change the time, please call us at least two days in advance. We look forward to seeing you "
    "soon.",
    "Warm regards,",
    "Elena Marsh",
    "Office Manager",
    "This reminder was prepared for [Full Name]. If you have already scheduled your visit, please disregard this "
    "notice.",
    "Appointment Confirmation Slip",
    "Please detach and return this slip in the enclosed envelope.",
    "Patient:\t[Full Name]",
    "Street:\t[Street]",
    "City, State, Zip:\t[City], [State] [Zip]",
    "Preferred time:\t____________________",
    "Signature:\t____________________",
};

const QStringList kIntlTexts = {
    "Hôtel Bellevue au Lac · Zürich",
    "Seestraße 12 – 8002 Zürich – Schweiz",
    "Zürich, 3. Juni 2024",
    "[Name and Address]",
    "Sehr geehrte(r) [Prefix] [Last],",
    "vielen Dank für Ihre Reservierung. Wir freuen uns, Sie im Frühjahr in Zürich begrüßen zu dürfen. Der Aufpreis "
    "für ein Zimmer mit Seeblick beträgt 25 € pro Nacht – Frühstück inklusive.",
    "Nous vous confirmons également la «\u00a0chambre supérieure\u00a0» réservée au nom de [Full Name] — l’accès au "
    "spa est compris.",
    "Señor/Señora [Last]: le recordamos que el año próximo ofreceremos tarifas especiales para niños y mayores de "
    "65 años.",
    "Guests often call our terrace “the finest view on the lake”, and we’re sure you’ll agree; just ask for a "
    "‘Seeblick’ room. Prices are quoted in euros (€), Swiss francs (CHF) and pounds (£)… whichever you prefer.",
    "Our partner hotels in Łódź and Tokyo (東京) honour rate class α as well.",
    "Mit freundlichen Grüßen",
    "Jürgen Weiß",
    "Directeur général",
};

const PageSettings kLetterOneInch{12240, 15840, 1440, 1440, 1440, 1440};
const PageSettings kRtfDefaults{12240, 15840, 1800, 1800, 1440, 1440};

struct Opened {
    RichDocument doc;
    ReadReport report;
    std::vector<ParagraphSnapshot> paragraphs;
    QStringList texts;
    int pages = 0;
};

std::unique_ptr<Opened> open(const QString& file) {
    auto o = std::make_unique<Opened>();
    QString error;
    EXPECT_TRUE(o->doc.loadFile(fixturePath(file), &error, &o->report)) << error.toStdString();
    EXPECT_TRUE(o->report.clean()) << o->report.summary().toStdString();
    o->paragraphs = snapshot(o->doc.text());
    for (const ParagraphSnapshot& p : o->paragraphs)
        o->texts << p.text;
    o->pages = o->doc.pageCount(o->doc.pageSettings().contentInches().size());
    return o;
}

CharAttributes font(const char* family, double size, bool bold = false, bool italic = false, QColor color = QColor()) {
    CharAttributes a;
    a.family = QString::fromLatin1(family);
    a.pointSize = size;
    a.bold = bold;
    a.italic = italic;
    a.color = color;
    return a;
}

// Every run of the paragraph has the base attributes, except runs made of the given texts.
void expectRuns(const ParagraphSnapshot& p, const CharAttributes& base, const QStringList& others = {}) {
    for (const RunSnapshot& r : p.runs) {
        if (!others.contains(r.text)) {
            EXPECT_EQ(r.attributes, base) << "run \"" << r.text.toStdString() << "\"";
        }
    }
}

TEST(RtfFixture, PlainLetterFromEachWriter) {
    const struct {
        const char* file;
        bool emptyParagraphs;
        CharAttributes font;
        int spaceAfter;
        PageSettings page;
    } cases[] = {
        {"plain.libreoffice.rtf", true, font("Arial", 10), 0, kLetterOneInch},
        {"plain.abiword.rtf", true, font("Arial", 10), 0, kLetterOneInch},
        // pandoc drops the empty paragraphs, the font, the size and the page, and spaces paragraphs instead.
        {"plain.pandoc.rtf", false, font("Helvetica", 12), 180, kRtfDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto o = open(QString::fromLatin1(c.file));
        QStringList expected = kPlainTexts;
        if (!c.emptyParagraphs)
            expected.removeAll(QString());
        EXPECT_EQ(o->texts, expected);
        ParagraphAttributes para;
        para.spaceAfter = c.spaceAfter;
        for (const ParagraphSnapshot& p : o->paragraphs) {
            EXPECT_EQ(p.attributes, para) << p.text.toStdString();
            expectRuns(p, c.font);
            if (p.text.isEmpty()) {
                EXPECT_EQ(p.mark, c.font);  // an empty line is as high as the letter's font
            }
        }
        EXPECT_EQ(o->doc.pageSettings(), c.page);
        EXPECT_EQ(o->pages, 1);
    }
}

struct StyledParagraph {
    Alignment align;
    int li, ri, fi, sb, sa;
    int lineSpacing;  // 360: one and a half lines
    QList<TabStop> tabs;
    CharAttributes base;
    QStringList otherRuns;
};

std::vector<StyledParagraph> styledParagraphs() {
    const QColor blue(31, 56, 100);
    const CharAttributes body = font("Times New Roman", 11);
    const QList<TabStop> table = {{3240, TabStop::Left}, {7200, TabStop::Right}};
    const QList<TabStop> slip = {{2520, TabStop::Left}};
    const Alignment L = Alignment::Left;
    return {
        {Alignment::Center, 0, 0, 0, 0, 120, 0, {}, font("Arial", 18, true, false, blue), {}},
        {Alignment::Center, 0, 0, 0, 0, 360, 0, {}, font("Arial", 9, false, true), {}},
        {Alignment::Right, 0, 0, 0, 0, 240, 0, {}, body, {}},
        {L, 0, 0, 0, 0, 240, 0, {}, body, {}},
        {L, 0, 0, 0, 0, 120, 0, {}, body, {"[First]"}},
        {Alignment::Justify, 0, 0, 720, 0, 120, 0, {}, body, {"six-month cleaning and examination"}},
        {L, 0, 0, 0, 0, 120, 360, {}, body, {"Monday through Thursday", "Friday", "9:00 to 1:00"}},
        {L, 1440, 720, 0, 120, 240, 0, {}, font("Arial", 10), {"Important:", "your insurance card"}},
        {L, 0, 0, 0, 0, 120, 0, {}, body, {}},
        {L, 0, 0, 0, 0, 0, 0, table, font("Arial", 9), {"Service\tProvider\tFee"}},
        {L, 0, 0, 0, 0, 0, 0, table, font("Arial", 9), {}},
        {L, 0, 0, 0, 0, 0, 0, table, font("Arial", 9), {}},
        {L, 0, 0, 0, 0, 240, 0, table, font("Arial", 9), {}},
        {L, 0, 0, 0, 0, 120, 0, {}, body, {}},
        {L, 0, 0, 0, 240, 0, 0, {}, body, {}},
        {L, 0, 0, 0, 720, 0, 0, {}, body, {}},
        {L, 0, 0, 0, 0, 0, 0, {}, body, {}},
        {L, 0, 0, 0, 360, 0, 0, {}, font("Arial", 8), {}},
        {Alignment::Center, 0, 0, 0, 0, 240, 0, {}, font("Arial", 14, true, false, blue), {}},
        {L, 0, 0, 0, 0, 240, 0, {}, font("Times New Roman", 11, false, true), {}},
        {L, 0, 0, 0, 0, 120, 0, slip, font("Times New Roman", 12), {"[Full Name]"}},
        {L, 0, 0, 0, 0, 120, 0, slip, font("Times New Roman", 12), {}},
        {L, 0, 0, 0, 0, 120, 0, slip, font("Times New Roman", 12), {}},
        {L, 0, 0, 0, 0, 120, 0, slip, font("Times New Roman", 12), {}},
        {L, 0, 0, 0, 360, 0, 0, slip, font("Times New Roman", 12), {}},
    };
}

TEST(RtfFixture, StyledLetterKeepsEveryProperty) {
    const QColor red(192, 0, 0);
    for (const char* file : {"styled.libreoffice.rtf", "styled.abiword.rtf"}) {
        SCOPED_TRACE(file);
        const bool abiword = QByteArray(file).contains("abiword");
        const auto o = open(QString::fromLatin1(file));
        QStringList expected = kStyledTexts;
        std::vector<ParagraphSnapshot> paragraphs = o->paragraphs;
        if (abiword) {
            // AbiWord writes the break as a paragraph of its own before P19.
            expected.insert(18, QString());
            ASSERT_GT(paragraphs.size(), 18u);
            EXPECT_TRUE(paragraphs[18].attributes.pageBreakBefore);
            EXPECT_TRUE(paragraphs[18].text.isEmpty());
            paragraphs.erase(paragraphs.begin() + 18);
        }
        EXPECT_EQ(o->texts, expected);
        const std::vector<StyledParagraph> want = styledParagraphs();
        ASSERT_EQ(paragraphs.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("P" + std::to_string(i + 1));
            const StyledParagraph& w = want[i];
            const ParagraphAttributes& a = paragraphs[i].attributes;
            EXPECT_EQ(a.alignment, w.align);
            EXPECT_EQ(a.leftIndent, w.li);
            EXPECT_EQ(a.rightIndent, w.ri);
            EXPECT_EQ(a.firstLineIndent, w.fi);
            EXPECT_EQ(a.spaceBefore, w.sb);
            EXPECT_EQ(a.spaceAfter, w.sa);
            EXPECT_EQ(a.lineSpacing, w.lineSpacing);
            EXPECT_EQ(a.lineMultiple, w.lineSpacing != 0);
            EXPECT_EQ(a.tabs, w.tabs);
            EXPECT_EQ(a.keepWithNext, i == 8);
            EXPECT_EQ(a.pageBreakBefore, i == 18 && !abiword);
            expectRuns(paragraphs[i], w.base, w.otherRuns);
        }
        const QTextDocument& d = o->doc.text();
        const CharAttributes body = font("Times New Roman", 11);
        auto with = [](CharAttributes a, auto change) {
            change(a);
            return a;
        };
        EXPECT_EQ(attributesOf(d, "[First]"), with(body, [](CharAttributes& a) { a.bold = true; }));
        EXPECT_EQ(attributesOf(d, "six-month cleaning and examination"),
                  with(body, [](CharAttributes& a) { a.italic = true; }));
        EXPECT_EQ(attributesOf(d, "Monday through Thursday"), with(body, [](CharAttributes& a) { a.bold = true; }));
        EXPECT_EQ(attributesOf(d, "9:00 to 1:00"), with(body, [](CharAttributes& a) { a.strike = true; }));
        EXPECT_EQ(attributesOf(d, "Important:"), font("Arial", 10, true, false, red));
        EXPECT_EQ(attributesOf(d, "your insurance card"),
                  with(font("Arial", 10), [](CharAttributes& a) { a.underline = true; }));
        EXPECT_EQ(attributesOf(d, "Service\tProvider\tFee"), font("Arial", 9, true));
        const std::vector<RunSnapshot>& patient = paragraphs[20].runs;
        EXPECT_TRUE(std::any_of(patient.begin(), patient.end(), [](const RunSnapshot& r) {
            return r.text == "[Full Name]" && r.attributes == font("Times New Roman", 12, true);
        }));
        EXPECT_EQ(o->doc.pageSettings(), (PageSettings{12240, 15840, 1800, 1800, 1440, 1440}));
        // The second page starts at the break: with the slip's title, or with AbiWord's break paragraph.
        EXPECT_EQ(o->pages, 2);
        const PageLayout layout(d, QSizeF(12240 - 3600, 15840 - 2880));
        ASSERT_EQ(layout.pageCount(), 2);
        EXPECT_EQ(layout.pageStart(1), d.findBlockByNumber(18).position());
    }
}

TEST(RtfFixture, StyledLetterFromPandocKeepsTextAndStylesOnly) {
    const auto o = open(QStringLiteral("styled.pandoc.rtf"));
    QStringList expected = kStyledTexts;
    expected.replaceInStrings(QStringLiteral("\t"), QStringLiteral(" "));
    EXPECT_EQ(o->texts, expected);
    const QStringList bold = {"Harbor View Dental Associates",
                              "[First]",
                              "Monday through Thursday",
                              "Friday",
                              "Important:",
                              "Service Provider Fee",
                              "Appointment Confirmation Slip",
                              "[Full Name]"};
    const QStringList italic = {"1200 Marina Drive, Suite 4 | Port Alder, OR 97000 | (555) 014-2290",
                                "six-month cleaning and examination",
                                "Please detach and return this slip in the enclosed envelope."};
    int styledRuns = 0;
    for (size_t i = 0; i < o->paragraphs.size(); ++i) {
        const ParagraphSnapshot& p = o->paragraphs[i];
        ParagraphAttributes para;
        para.spaceAfter = 180;
        para.leftIndent = i == 7 ? 720 : 0;  // the indented note became a block quote
        EXPECT_EQ(p.attributes, para) << p.text.toStdString();
        for (const RunSnapshot& r : p.runs) {
            CharAttributes want = font("Helvetica", 12, bold.contains(r.text), italic.contains(r.text));
            want.strike = r.text == "9:00 to 1:00";
            want.underline = r.text == "your insurance card";
            EXPECT_EQ(r.attributes, want) << r.text.toStdString();
            styledRuns += r.attributes.bold || r.attributes.italic || r.attributes.strike || r.attributes.underline;
        }
    }
    EXPECT_EQ(styledRuns, 13);  // the "[Full Name]" of P18 is plain, that of P21 bold
    EXPECT_EQ(o->doc.pageSettings(), kRtfDefaults);
}

TEST(RtfFixture, InternationalLetterFromEachWriter) {
    const struct {
        const char* file;
        bool formatted;
        PageSettings page;
    } cases[] = {
        {"a4-intl.libreoffice.rtf", true, {11906, 16838, 1417, 1134, 1417, 1134}},
        // AbiWord rounds the sheet down and puts the margins in the section only.
        {"a4-intl.abiword.rtf", true, {11905, 16837, 1417, 1133, 1417, 1133}},
        // pandoc keeps the characters and the bold title, nothing else: no A4, no fonts, no alignment.
        {"a4-intl.pandoc.rtf", false, kRtfDefaults},
    };
    struct Para {
        Alignment align;
        int sb, sa;
        double size;
    };
    const Alignment L = Alignment::Left;
    const Para want[] = {{Alignment::Center, 0, 0, 14},
                         {Alignment::Center, 0, 360, 9},
                         {Alignment::Right, 0, 240, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 0, 120, 11},
                         {L, 240, 0, 11},
                         {L, 720, 0, 11},
                         {L, 0, 0, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto o = open(QString::fromLatin1(c.file));
        EXPECT_EQ(o->texts, kIntlTexts);
        ASSERT_EQ(o->paragraphs.size(), std::size(want));
        for (size_t i = 0; i < std::size(want); ++i) {
            SCOPED_TRACE("P" + std::to_string(i + 1));
            ParagraphAttributes para;
            if (c.formatted) {
                para.alignment = want[i].align;
                para.spaceBefore = want[i].sb;
                para.spaceAfter = want[i].sa;
            } else {
                para.spaceAfter = 180;
            }
            EXPECT_EQ(o->paragraphs[i].attributes, para);
            expectRuns(o->paragraphs[i],
                       c.formatted ? font("Times New Roman", want[i].size, i == 0) : font("Helvetica", 12, i == 0));
        }
        EXPECT_EQ(o->doc.pageSettings(), c.page);
        EXPECT_EQ(o->pages, 1);
    }
}

}  // namespace
