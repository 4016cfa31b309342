#include "utilities/import_values.h"

#include "utilities/windows1252.h"

#include <utility>

namespace qorvel {

namespace {

bool storable(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && !fitsWindows1252(c.unicode()))
            return false;
    }
    return true;
}

// What a character the table cannot hold becomes: its letters without accents when the
// compatibility decomposition gives storable ones ("ő" → "o", "ﬁ" → "fi"), else "?".
QString standIn(const QString& character) {
    QString plain;
    for (const QChar c : character.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    if (!plain.isEmpty() && plain != character && storable(plain))
        return plain;
    return QStringLiteral("?");
}

// Replaces what Windows-1252 cannot hold, character by character (surrogate pairs whole).
QString makeStorable(const QString& text, QString& characters) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        i += len;
        if (len == 1 && fitsWindows1252(ch.at(0).unicode())) {
            out += ch;
            continue;
        }
        out += standIn(ch);
        if (!characters.contains(ch))
            characters += ch;
    }
    return out;
}

QString oneLine(QString value) {
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return value.trimmed();
}

}  // namespace

ImportConverter::ImportConverter(QVector<ImportTarget> targets, ColumnAssignment assignment)
    : targets_(std::move(targets)), assignment_(std::move(assignment)) {}

void ImportConverter::convert(const DelimitedRecord& record, ImportValues& out) const {
    out.values.fill(QString(), targets_.size());
    out.cut = 0;
    out.unstorable.clear();
    const int columns = std::min(assignment_.columnCount(), static_cast<int>(record.values.size()));
    for (int c = 0; c < columns; ++c) {
        const int t = assignment_.targetOf(c);
        if (t < 0 || t >= targets_.size())
            continue;
        QString value = oneLine(record.values[c]);
        if (value.isEmpty())
            continue;
        if (!storable(value)) {
            UnstorableValue u;
            u.target = t;
            u.original = value;
            value = makeStorable(value, u.characters);
            u.stored = value;
            out.unstorable.append(u);
        }
        const int width = targets_[t].width;
        if (width > 0 && value.size() > width) {
            value.truncate(width);
            ++out.cut;
            if (!out.unstorable.isEmpty() && out.unstorable.last().target == t)
                out.unstorable.last().stored = value;
        }
        out.values[t] = value;
    }
}

QString describeUnstorable(qint64 line, const ImportTarget& target, const UnstorableValue& value) {
    QStringList characters;
    for (qsizetype i = 0; i < value.characters.size();) {
        const qsizetype len = value.characters.at(i).isHighSurrogate() ? 2 : 1;
        characters << value.characters.mid(i, len);
        i += len;
    }
    return QStringLiteral("Line %1, %2: \"%3\" was stored as \"%4\" (%5 cannot be stored).")
        .arg(line)
        .arg(target.label, value.original, value.stored, characters.join(QLatin1Char(' ')));
}

QString cutValuesLine(int count) {
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 value was longer than its field and was cut.");
    return QStringLiteral("%1 values were longer than their field and were cut.").arg(count);
}

}  // namespace qorvel
