#pragma once

#include "data/profile_file.h"

#include <QFont>
#include <QString>

namespace qorvel::letters {

// The font a new letter is typed in, kept in the settings file's section "Letter".
struct LetterDefaultFont {
    QString name = QStringLiteral("Arial");
    int size = 10;  // points
    bool bold = false, italic = false;

    // Missing or unreadable keys give the defaults above.
    static LetterDefaultFont load(const ProfileFile& file);
    // Writes all four keys; false when the file cannot be written.
    bool save(ProfileFile& file) const;

    // The "Default Font" menu item's caption.
    QString caption() const;
    QFont font() const;
    static LetterDefaultFont fromFont(const QFont& font);

    friend bool operator==(const LetterDefaultFont&, const LetterDefaultFont&) = default;
};

}  // namespace qorvel::letters
