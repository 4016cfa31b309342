#include "data/default_font.h"

#include <algorithm>

namespace qorvel {

namespace {
const QString kName = QStringLiteral("DefaultFontName");
const QString kSize = QStringLiteral("DefaultFontSize");
const QString kBold = QStringLiteral("DefaultFontBold");
const QString kItalic = QStringLiteral("DefaultFontItalic");
constexpr int kLargestSize = 1638;  // what RTF's half-point sizes can hold
}  // namespace

DefaultFont DefaultFont::load(const ProfileFile& file, const QString& section) {
    DefaultFont f;
    f.name = file.readString(section, kName, f.name);
    if (f.name.isEmpty())
        f.name = DefaultFont().name;
    const int size = file.readInteger(section, kSize, f.size);
    // A size no font has would make all new text unreadable; keep the default then.
    if (size >= 1 && size <= kLargestSize)
        f.size = size;
    f.bold = file.readBool(section, kBold, f.bold);
    f.italic = file.readBool(section, kItalic, f.italic);
    return f;
}

bool DefaultFont::save(ProfileFile& file, const QString& section) const {
    return file.writeStrings(section, {{kName, name},
                                       {kSize, QString::number(size)},
                                       {kBold, bold ? QStringLiteral("1") : QStringLiteral("0")},
                                       {kItalic, italic ? QStringLiteral("1") : QStringLiteral("0")}});
}

QString DefaultFont::caption() const {
    QString text = QStringLiteral("Default Font: ") + name + QStringLiteral(", ") + QString::number(size) +
                   QStringLiteral(" pt ");
    if (bold)
        text += QStringLiteral(", bold");
    if (italic)
        text += QStringLiteral(", italic");
    return text;
}

QFont DefaultFont::font() const {
    QFont f(name);
    f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

DefaultFont DefaultFont::fromFont(const QFont& font) {
    DefaultFont f;
    f.name = font.family().isEmpty() ? f.name : font.family();
    f.size = std::clamp(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : double(f.size)), 1, kLargestSize);
    f.bold = font.bold();
    f.italic = font.italic();
    return f;
}

}  // namespace qorvel
