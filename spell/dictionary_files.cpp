#include "spell/dictionary_files.h"

#include "data/program_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace qorvel {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A readable .aff and a .dic whose first line is its word count.
QString checkPair(const QString& affix, const QString& words) {
    for (const QString& f : {affix, words}) {
        if (!QFileInfo(f).isFile())
            return QStringLiteral("%1 is missing").arg(shown(f));
    }
    QFile aff(affix);
    if (!aff.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read (%2)").arg(shown(affix), aff.errorString());
    QFile dic(words);
    if (!dic.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read (%2)").arg(shown(words), dic.errorString());
    QByteArray first = dic.readLine(64).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first.remove(0, 3);
    bool counted = false;
    first.toLong(&counted);
    if (!counted)
        return QStringLiteral("%1 is not a Hunspell word list").arg(shown(words));
    return {};
}

QString stripDictionaryExtension(const QString& path) {
    for (const char* ext : {".aff", ".dic"}) {
        if (path.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return path.chopped(4);
    }
    return path;
}

bool installed(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString base = withTrailingSeparator(folder) + name;
        if (checkPair(base + QStringLiteral(".aff"), base + QStringLiteral(".dic")).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

QString mainDictionaryPath() { return homePath(QStringLiteral("QORVEL.dct")); }
QString userDictionaryPath() { return homePath(QStringLiteral("QORVELu.dct")); }

QStringList systemDictionaryFolders() {
    QStringList folders;
    const QString dicpath = qEnvironmentVariable("DICPATH");
    if (!dicpath.isEmpty())
        folders += dicpath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString home = QDir::homePath();
    folders << home + QStringLiteral("/.local/share/hunspell") << home + QStringLiteral("/.hunspell")
            << QStringLiteral("/usr/local/share/hunspell") << QStringLiteral("/usr/share/hunspell")
            << QStringLiteral("/usr/local/share/myspell") << QStringLiteral("/usr/share/myspell")
            << QStringLiteral("/usr/share/myspell/dicts");
    return folders;
}

HunspellFiles findMainDictionary(const QString& dictionaryFile, const QStringList& folders) {
    HunspellFiles found;
    QFile file(dictionaryFile);
    if (!file.open(QIODevice::ReadOnly)) {
        found.error = QStringLiteral("The dictionary file %1 cannot be read (%2).")
                          .arg(shown(dictionaryFile), file.errorString());
        return found;
    }
    QString name = QString::fromUtf8(file.readLine(4096)).trimmed();
    if (name.startsWith(QChar(0xFEFF)))
        name = name.mid(1).trimmed();
    if (name.isEmpty()) {
        found.error = QStringLiteral("The dictionary file %1 names no dictionary.").arg(shown(dictionaryFile));
        return found;
    }

    QString why;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        stripDictionaryExtension(name) != name) {
        QString base = stripDictionaryExtension(QDir::fromNativeSeparators(name));
        if (QFileInfo(base).isRelative())
            base = QFileInfo(dictionaryFile).absolutePath() + QLatin1Char('/') + base;
        found.affix = base + QStringLiteral(".aff");
        found.words = base + QStringLiteral(".dic");
        why = checkPair(found.affix, found.words);
    } else {
        why = QStringLiteral("it is not installed in %1").arg(folders.join(QStringLiteral(", ")));
        for (const QString& folder : folders) {
            const QString base = withTrailingSeparator(folder) + name;
            const QString problem = checkPair(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
            if (problem.isEmpty()) {
                found.affix = base + QStringLiteral(".aff");
                found.words = base + QStringLiteral(".dic");
                why.clear();
                break;
            }
            if (QFileInfo::exists(base + QStringLiteral(".aff")) || QFileInfo::exists(base + QStringLiteral(".dic")))
                why = problem;
        }
    }
    if (!why.isEmpty()) {
        found.affix.clear();
        found.words.clear();
        found.error = QStringLiteral("The dictionary \"%1\" named in %2 cannot be used: %3.")
                          .arg(name, shown(dictionaryFile), why);
    }
    return found;
}

bool spellCheckAvailable() {
    const QString file = mainDictionaryPath();
    return QFileInfo(file).isFile() && findMainDictionary(file).ok();
}

QString writeDefaultMainDictionary(const QString& dictionaryFile, const QStringList& folders,
                                   const QString& localeName) {
    if (QFileInfo::exists(dictionaryFile))
        return {};
    QStringList wanted;
    const QString locale = localeName.isEmpty() ? QLocale::system().name() : localeName;
    if (locale.startsWith(QLatin1String("en")))
        wanted << locale;
    wanted << QStringLiteral("en_US");
    QStringList others;
    for (const QString& folder : folders) {
        for (const QFileInfo& aff : QDir(folder).entryInfoList({QStringLiteral("en_*.aff")}, QDir::Files, QDir::Name))
            others << aff.completeBaseName();
    }
    wanted += others;
    for (const QString& name : wanted) {
        if (!installed(name, folders))
            continue;
        QFile file(dictionaryFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8() + '\n') < 0 || !file.flush()) {
            file.remove();
            return {};
        }
        return name;
    }
    return {};
}

OpenedDictionaries openProgramDictionaries(SpellChecker& checker) {
    OpenedDictionaries opened;
    opened.main = checker.openMainDictionary(mainDictionaryPath());
    if (opened.main.ok())
        opened.user = checker.openUserDictionary(userDictionaryPath());
    return opened;
}

}  // namespace qorvel
