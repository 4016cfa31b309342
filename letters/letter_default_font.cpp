#include "letters/letter_default_font.h"

namespace qorvel::letters {

namespace {
const QString kSection = QStringLiteral("Letter");
}  // namespace

LetterDefaultFont LetterDefaultFont::load(const ProfileFile& file) { return {DefaultFont::load(file, kSection)}; }

bool LetterDefaultFont::save(ProfileFile& file) const { return DefaultFont::save(file, kSection); }

QString LetterDefaultFont::caption() const { return QStringLiteral("&") + DefaultFont::caption(); }

LetterDefaultFont LetterDefaultFont::fromFont(const QFont& font) { return {DefaultFont::fromFont(font)}; }

}  // namespace qorvel::letters
