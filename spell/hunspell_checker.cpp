#include "spell/hunspell_checker.h"

#include "spell/dictionary_files.h"

#include <QFile>
#include <QSet>
#include <cerrno>
#include <hunspell/hunspell.hxx>
#include <iconv.h>
#include <optional>
#include <string>

namespace qorvel {

namespace {

// iconv's name for an encoding as Hunspell dictionaries name it.
QByteArray iconvName(const std::string& hunspellName) {
    const QByteArray n = QByteArray::fromStdString(hunspellName).trimmed().toUpper();
    if (n.startsWith("MICROSOFT-CP"))
        return "CP" + n.mid(12);
    if (n == "TIS620-2533")
        return "TIS-620";
    return n;
}

// One direction of conversion; empty optional when the text cannot be converted.
class Conversion {
public:
    Conversion(const QByteArray& to, const QByteArray& from) : cd_(iconv_open(to.constData(), from.constData())) {}
    ~Conversion() {
        if (valid())
            iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> operator()(const std::string& in) const {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size() * 4 + 8, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

struct HunspellChecker::Engine {
    Engine(const QString& affix, const QString& words)
        : hunspell(QFile::encodeName(affix).constData(), QFile::encodeName(words).constData()),
          encoding(hunspell.get_dict_encoding()) {
        const QByteArray name = iconvName(encoding);
        utf8 = name == "UTF-8" || name == "UTF8";
        if (!utf8) {
            toDictionary = std::make_unique<Conversion>(name, "UTF-8");
            fromDictionary = std::make_unique<Conversion>("UTF-8", name);
        }
    }
    bool convertible() const { return utf8 || (toDictionary->valid() && fromDictionary->valid()); }

    std::optional<std::string> encode(const QString& word) const {
        const std::string u = word.toStdString();
        return utf8 ? std::optional<std::string>(u) : (*toDictionary)(u);
    }
    std::optional<QString> decode(const std::string& text) const {
        if (utf8)
            return QString::fromStdString(text);
        auto u = (*fromDictionary)(text);
        if (!u)
            return std::nullopt;
        return QString::fromStdString(*u);
    }

    mutable Hunspell hunspell;  // its look-ups are not const
    std::string encoding;
    bool utf8 = true;
    std::unique_ptr<Conversion> toDictionary, fromDictionary;
    QSet<QString> extraWords;  // added words the dictionary's encoding cannot hold
};

HunspellChecker::HunspellChecker() = default;
HunspellChecker::~HunspellChecker() { close(); }

SpellStatus HunspellChecker::openMainDictionary(const QString& dictionaryFile) {
    engine_.reset();
    const HunspellFiles files = findMainDictionary(dictionaryFile);
    if (!files.ok())
        return {files.error};
    auto engine = std::make_unique<Engine>(files.affix, files.words);
    if (!engine->convertible())
        return {QStringLiteral("The dictionary %1 uses the text encoding %2, which cannot be converted on this system.")
                    .arg(files.words, QString::fromStdString(engine->encoding))};
    engine_ = std::move(engine);
    for (const QString& word : user_.words())
        learn(word);
    return {};
}

SpellStatus HunspellChecker::openUserDictionary(const QString& path) {
    const SpellStatus status = user_.open(path);
    for (const QString& word : user_.words())
        learn(word);
    return status;
}

bool HunspellChecker::canAddWords() const { return engine_ && user_.writable(); }

void HunspellChecker::learn(const QString& word) {
    if (!engine_)
        return;
    if (const auto encoded = engine_->encode(word))
        engine_->hunspell.add(*encoded);
    else
        engine_->extraWords.insert(word);
}

bool HunspellChecker::isKnown(const QString& word) const {
    if (!engine_)
        return false;
    if (engine_->extraWords.contains(word))
        return true;
    const auto encoded = engine_->encode(word);
    return encoded && engine_->hunspell.spell(*encoded);
}

QStringList HunspellChecker::suggestions(const QString& word) const {
    QStringList out;
    if (!engine_)
        return out;
    const auto encoded = engine_->encode(word);
    if (!encoded)
        return out;
    for (const std::string& s : engine_->hunspell.suggest(*encoded)) {
        if (const auto decoded = engine_->decode(s))
            out.append(*decoded);
    }
    return out;
}

SpellStatus HunspellChecker::addWord(const QString& word) {
    const SpellStatus status = user_.append(word);
    if (user_.contains(word.trimmed()))
        learn(word.trimmed());
    return status;
}

void HunspellChecker::close() {
    engine_.reset();
    user_.close();
}

QString HunspellChecker::dictionaryEncoding() const {
    return engine_ ? QString::fromStdString(engine_->encoding) : QString();
}

}  // namespace qorvel
