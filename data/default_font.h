#pragma once

#include "data/profile_file.h"

#include <QFont>
#include <QString>

namespace qorvel {

// The font new text starts in, kept in one section of the settings file under the
// keys DefaultFontName, DefaultFontSize, DefaultFontBold and DefaultFontItalic. The
// letter designer and the label design screen each keep their own.
struct DefaultFont {
    QString name = QStringLiteral("Arial");
    int size = 10;  // points
    bool bold = false, italic = false;

    // Missing or unreadable keys give the defaults above.
    static DefaultFont load(const ProfileFile& file, const QString& section);
    // Writes all four keys; false when the file cannot be written.
    bool save(ProfileFile& file, const QString& section) const;

    // "Default Font: Arial, 10 pt " followed by ", bold" and ", italic" when set.
    QString caption() const;
    QFont font() const;
    static DefaultFont fromFont(const QFont& font);

    friend bool operator==(const DefaultFont&, const DefaultFont&) = default;
};

}  // namespace qorvel
