#pragma once

#include <QString>

namespace qorvel::layout {

// The symbol fonts layouts name ("WingDings", "Symbol") mapped onto fonts this
// machine has: Wine's free Wingdings and Symbol faces, and for the pictograms Wine's
// Wingdings lacks, the same pictogram from Unicode drawn in Symbola.

// Makes the symbol faces known to the program; cheap after the first call.
void registerSymbolFonts();

// What to draw for a text in a font family: the family and text unchanged unless
// the family is a symbol font that needs another face for these characters.
struct DrawableText {
    QString family;
    QString text;
};
DrawableText drawableText(const QString& family, const QString& text);

// Symbol fonts are addressed by character codes 32 to 255 as layout files store
// them (Windows-1252); these convert between the code and the character.
QChar symbolChar(int code);
int symbolCode(QChar c);  // -1 for a character that has no code

}  // namespace qorvel::layout
