#pragma once

#include "data/default_font.h"

namespace qorvel::letters {

// The font a new letter is typed in, kept in the settings file's section "Letter".
struct LetterDefaultFont : DefaultFont {
    static LetterDefaultFont load(const ProfileFile& file);
    bool save(ProfileFile& file) const;
    // The "Default Font" menu item's caption.
    QString caption() const;
    static LetterDefaultFont fromFont(const QFont& font);
};

}  // namespace qorvel::letters
