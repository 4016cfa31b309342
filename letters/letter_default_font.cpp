#include "letters/letter_default_font.h"

#include <algorithm>

namespace qorvel::letters {

namespace {
const QString kSection = QStringLiteral("Letter");
const QString kName = QStringLiteral("DefaultFontName");
const QString kSize = QStringLiteral("DefaultFontSize");
const QString kBold = QStringLiteral("DefaultFontBold");
const QString kItalic = QStringLiteral("DefaultFontItalic");
constexpr int kLargestSize = 1638;  // what RTF's half-point sizes can hold
}  // namespace

LetterDefaultFont LetterDefaultFont::load(const ProfileFile& file) {
    LetterDefaultFont f;
    f.name = file.readString(kSection, kName, f.name);
    if (f.name.isEmpty())
        f.name = LetterDefaultFont().name;
    const int size = file.readInteger(kSection, kSize, f.size);
    // A size no font has would make every new letter unreadable; keep the default then.
    if (size >= 1 && size <= kLargestSize)
        f.size = size;
    f.bold = file.readBool(kSection, kBold, f.bold);
    f.italic = file.readBool(kSection, kItalic, f.italic);
    return f;
}

bool LetterDefaultFont::save(ProfileFile& file) const {
    return file.writeStrings(kSection, {{kName, name},
                                        {kSize, QString::number(size)},
                                        {kBold, bold ? QStringLiteral("1") : QStringLiteral("0")},
                                        {kItalic, italic ? QStringLiteral("1") : QStringLiteral("0")}});
}

QString LetterDefaultFont::caption() const {
    QString text = QStringLiteral("&Default Font: ") + name + QStringLiteral(", ") + QString::number(size) +
                   QStringLiteral(" pt ");
    if (bold)
        text += QStringLiteral(", bold");
    if (italic)
        text += QStringLiteral(", italic");
    return text;
}

QFont LetterDefaultFont::font() const {
    QFont f(name);
    f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

LetterDefaultFont LetterDefaultFont::fromFont(const QFont& font) {
    LetterDefaultFont f;
    f.name = font.family().isEmpty() ? f.name : font.family();
    f.size = std::clamp(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : double(f.size)), 1, kLargestSize);
    f.bold = font.bold();
    f.italic = font.italic();
    return f;
}

}  // namespace qorvel::letters
