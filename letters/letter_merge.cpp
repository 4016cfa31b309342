#include "letters/letter_merge.h"

#include "rtf/rich_document.h"
#include "rtf/text_finder.h"

#include <QHash>
#include <QRegularExpression>

namespace qorvel::letters {

namespace {

// "\[(Full Name|First|...)\]" for the names given. A print run asks for the same
// pattern for every record; compiling it once saves a good part of each merge.
const QRegularExpression& tokenPattern(const MergeValues& values) {
    QStringList names;
    for (const auto& [name, value] : values)
        names << QRegularExpression::escape(name);
    const QString pattern = QStringLiteral("\\[(") + names.join(QLatin1Char('|')) + QStringLiteral(")\\]");
    static thread_local QRegularExpression last;
    if (last.pattern() != pattern) {
        last = QRegularExpression(pattern);
        last.optimize();
    }
    return last;
}

int replaceAll(rtf::RichDocument& letter, const QRegularExpression& pattern,
               const std::function<QString(const QString& token)>& valueOf) {
    rtf::TextFinder finder(letter.text());
    finder.toStart();
    int n = 0;
    while (finder.findNext(pattern)) {
        finder.replace(valueOf(finder.matchedText()));
        ++n;
    }
    letter.reformat();
    letter.setSelection(0);
    return n;
}

}  // namespace

int ReplaceTokens(rtf::RichDocument& letter, const MergeValues& values) {
    QHash<QString, QString> byToken;
    for (const auto& [name, value] : values)
        byToken.insert(mergeToken(name), value);
    return replaceAll(letter, tokenPattern(values), [&](const QString& token) { return byToken.value(token); });
}

int DoMerge(rtf::RichDocument& letter, const QString& name, const QString& value) {
    return replaceAll(letter, tokenPattern({{name, value}}), [&](const QString&) { return value; });
}

}  // namespace qorvel::letters
