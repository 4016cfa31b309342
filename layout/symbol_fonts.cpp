#include "symbol_fonts.h"

#include "engine/codepage.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

namespace qorvel::layout {

namespace {

const char* const kWineFonts = "/usr/share/wine/fonts/";

// The Wingdings character codes 0x20 to 0xFF as Unicode pictograms.
constexpr char32_t kWingdings[224] = {
    0x0020,  0x1F589, 0x2702,  0x2701,  0x1F453, 0x1F56D, 0x1F56E, 0x1F56F,  // 20
    0x1F57F, 0x2706,  0x1F582, 0x1F583, 0x1F4EA, 0x1F4EB, 0x1F4EC, 0x1F4ED,  // 28
    0x1F4C1, 0x1F4C2, 0x1F4C4, 0x1F5CF, 0x1F5D0, 0x1F5C4, 0x231B,  0x1F5AE,  // 30
    0x1F5B0, 0x1F5B2, 0x1F5B3, 0x1F5B4, 0x1F5AB, 0x1F5AC, 0x2707,  0x270D,   // 38
    0x1F58E, 0x270C,  0x1F44C, 0x1F44D, 0x1F44E, 0x261C,  0x261E,  0x261D,   // 40
    0x261F,  0x1F590, 0x263A,  0x1F610, 0x2639,  0x1F4A3, 0x2620,  0x1F3F3,  // 48
    0x1F3F1, 0x2708,  0x263C,  0x1F4A7, 0x2744,  0x1F546, 0x271E,  0x1F548,  // 50
    0x2720,  0x2721,  0x262A,  0x262F,  0x0950,  0x2638,  0x2648,  0x2649,   // 58
    0x264A,  0x264B,  0x264C,  0x264D,  0x264E,  0x264F,  0x2650,  0x2651,   // 60
    0x2652,  0x2653,  0x1F670, 0x1F675, 0x25CF,  0x1F53E, 0x25A0,  0x25A1,   // 68
    0x1F790, 0x2751,  0x2752,  0x2B27,  0x29EB,  0x25C6,  0x2756,  0x2B25,   // 70
    0x2327,  0x2BB9,  0x2318,  0x1F3F5, 0x1F3F6, 0x1F676, 0x1F677, 0x25AF,   // 78
    0x24EA,  0x2460,  0x2461,  0x2462,  0x2463,  0x2464,  0x2465,  0x2466,   // 80
    0x2467,  0x2468,  0x2469,  0x24FF,  0x2776,  0x2777,  0x2778,  0x2779,   // 88
    0x277A,  0x277B,  0x277C,  0x277D,  0x277E,  0x277F,  0x1F662, 0x1F660,  // 90
    0x1F661, 0x1F663, 0x1F65E, 0x1F65C, 0x1F65D, 0x1F65F, 0x00B7,  0x2022,   // 98
    0x25AA,  0x26AA,  0x1F786, 0x1F788, 0x25C9,  0x25CE,  0x1F53F, 0x25AA,   // A0
    0x25FB,  0x1F7C2, 0x2726,  0x2605,  0x2736,  0x2734,  0x2739,  0x2735,   // A8
    0x2BD0,  0x2316,  0x27E1,  0x2311,  0x2BD1,  0x272A,  0x2730,  0x1F550,  // B0
    0x1F551, 0x1F552, 0x1F553, 0x1F554, 0x1F555, 0x1F556, 0x1F557, 0x1F558,  // B8
    0x1F559, 0x1F55A, 0x1F55B, 0x2BB0,  0x2BB1,  0x2BB2,  0x2BB3,  0x2BB4,   // C0
    0x2BB5,  0x2BB6,  0x2BB7,  0x1F668, 0x1F66A, 0x1F669, 0x1F66B, 0x1F66C,  // C8
    0x1F66D, 0x1F66F, 0x1F66E, 0x1F665, 0x1F667, 0x1F664, 0x1F666, 0x2BC7,   // D0
    0x2BC8,  0x2BC5,  0x2BC6,  0x2B9C,  0x2B9E,  0x2B9D,  0x2B9F,  0x2B05,   // D8
    0x2B95,  0x2B06,  0x2B07,  0x2B09,  0x2B08,  0x2B0B,  0x2B0A,  0x1F868,  // E0
    0x1F86A, 0x1F869, 0x1F86B, 0x1F86C, 0x1F86D, 0x1F86F, 0x1F86E, 0x21E6,   // E8
    0x21E8,  0x21E7,  0x21E9,  0x2B04,  0x21F3,  0x2B00,  0x2B01,  0x2B03,   // F0
    0x2B02,  0x25AD,  0x25AB,  0x2717,  0x2713,  0x2612,  0x2611,  0x229E,   // F8
};

struct Faces {
    QString wingdings;  // Wine's family name, empty when the file is missing
    QRawFont wingdingsRaw;
};

const Faces& faces() {
    static const Faces f = [] {
        Faces out;
        for (const char* file : {"wingding.ttf", "symbol.ttf"}) {
            const QString path = QString::fromLatin1(kWineFonts) + QString::fromLatin1(file);
            if (!QFile::exists(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0 && qstrcmp(file, "wingding.ttf") == 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
                out.wingdings = QFontDatabase::applicationFontFamilies(id).first();
                out.wingdingsRaw = QRawFont(path, 12);
            }
        }
        return out;
    }();
    return f;
}

}  // namespace

void registerSymbolFonts() { (void)faces(); }

DrawableText drawableText(const QString& family, const QString& text) {
    if (family.compare(QLatin1String("WingDings"), Qt::CaseInsensitive) != 0)
        return {family, text};
    const Faces& f = faces();
    // Wine's face holds the symbols under the private-use codes F020 to F0FF.
    bool wineHasAll = !f.wingdings.isEmpty();
    for (QChar c : text)
        wineHasAll = wineHasAll && symbolCode(c) >= 0 && f.wingdingsRaw.supportsCharacter(QChar(0xF000 + symbolCode(c)));
    if (wineHasAll) {
        QString mapped;
        for (QChar c : text)
            mapped += QChar(0xF000 + symbolCode(c));
        return {f.wingdings, mapped};
    }
    QString mapped;
    for (QChar c : text) {
        const int code = symbolCode(c);
        if (code >= 0x20) {
            const char32_t p = kWingdings[code - 0x20];
            mapped += QString::fromUcs4(&p, 1);
        } else {
            mapped += c;
        }
    }
    return {QStringLiteral("Symbola"), mapped};
}

QChar symbolChar(int code) {
    const char byte = char(code);
    const QString s = QString::fromStdString(engine::cp1252::toUtf8(std::string_view(&byte, 1)));
    return s.isEmpty() ? QChar(' ') : s.at(0);
}

int symbolCode(QChar c) {
    if (c.unicode() >= 0x20 && c.unicode() <= 0x7F)
        return c.unicode();
    const auto bytes = engine::cp1252::fromUtf8(QString(c).toStdString());
    if (!bytes || bytes->size() != 1)
        return -1;
    return static_cast<unsigned char>((*bytes)[0]);
}

}  // namespace qorvel::layout
