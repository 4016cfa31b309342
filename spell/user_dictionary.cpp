#include "spell/user_dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace qorvel {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

SpellStatus cannotAdd(const QString& path, const QString& why) {
    return {QStringLiteral("The user dictionary %1 cannot be written (%2). Spell checking goes on, but words "
                           "cannot be added.")
                .arg(shown(path), why)};
}

}  // namespace

SpellStatus UserDictionary::open(const QString& path) {
    close();
    path_ = path;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return cannotAdd(path, QStringLiteral("it is not a file"));

    QFile file(path);
    if (info.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return cannotAdd(path, file.errorString());
        QByteArray text = file.readAll();
        file.close();
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
            const QString word = line.trimmed();
            if (!word.isEmpty() && !known_.contains(word)) {
                words_.append(word);
                known_.insert(word);
            }
        }
    }
    // Opening for appending creates a missing file and proves an existing one writable.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return cannotAdd(path, file.errorString());
    writable_ = true;
    return {};
}

void UserDictionary::close() {
    path_.clear();
    words_.clear();
    known_.clear();
    writable_ = false;
}

SpellStatus UserDictionary::append(const QString& word) {
    const QString w = word.trimmed();
    if (w.isEmpty() || w.contains(QLatin1Char('\n')) || w.contains(QLatin1Char('\r')) ||
        std::none_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
        return {QStringLiteral("\"%1\" is not a word that can be added to the user dictionary.").arg(word)};
    if (known_.contains(w))
        return {};
    words_.append(w);
    known_.insert(w);
    if (path_.isEmpty())
        return {QStringLiteral("No user dictionary is open, so \"%1\" is known only until the spell check ends.").arg(w)};

    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite)) {
        writable_ = false;
        return cannotAdd(path_, file.errorString());
    }
    QByteArray line = w.toUtf8() + '\n';
    // A list edited by hand may lack its last line end.
    if (file.size() > 0 && file.seek(file.size() - 1) && file.peek(1) != "\n")
        line.prepend('\n');
    const bool written = file.seek(file.size()) && file.write(line) == line.size() && file.flush();
    QString why = written ? QString() : file.errorString();
    file.close();
    if (why.isEmpty() && file.error() != QFileDevice::NoError)
        why = file.errorString();
    if (!why.isEmpty()) {
        writable_ = false;
        return cannotAdd(path_, why);
    }
    return {};
}

}  // namespace qorvel
