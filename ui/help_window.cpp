#include "help_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>

namespace qorvel {

namespace {

QString pagePath(int topic) { return QStringLiteral(":/help/%1.html").arg(topic); }

QList<HelpTopic> readTopics() {
    static const QRegularExpression title(QStringLiteral("<h2>(.*?)</h2>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression keywords(QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""));
    QList<HelpTopic> topics;
    for (const QString& name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        bool ok = false;
        const int number = QFileInfo(name).completeBaseName().toInt(&ok);
        QFile f(pagePath(number));
        if (!ok || !f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        HelpTopic t;
        t.number = number;
        t.title = QTextDocumentFragment::fromHtml(title.match(html).captured(1)).toPlainText().trimmed();
        for (const QString& k : keywords.match(html).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            t.keywords << k.trimmed();
        t.text = QTextDocumentFragment::fromHtml(html).toPlainText();
        topics << t;
    }
    std::sort(topics.begin(), topics.end(), [](const HelpTopic& a, const HelpTopic& b) { return a.number < b.number; });
    return topics;
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"));
    return text.toLower().split(separators, Qt::SkipEmptyParts);
}

bool holdsAll(const QStringList& pageWords, const QStringList& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) {
        return std::any_of(pageWords.begin(), pageWords.end(), [&](const QString& p) { return p.startsWith(w); });
    });
}

}  // namespace

const QList<HelpTopic>& helpTopics() {
    static const QList<HelpTopic> topics = readTopics();
    return topics;
}

bool helpTopicExists(int topic) { return QFile::exists(pagePath(topic)); }

QList<HelpTopic> findHelpTopics(const QString& words) {
    const QStringList wanted = wordsOf(words);
    QList<std::pair<int, HelpTopic>> ranked;
    for (const HelpTopic& t : helpTopics()) {
        const QStringList keywords = wordsOf(t.keywords.join(QLatin1Char(' ')));
        const QStringList title = wordsOf(t.title);
        int rank = 0;
        if (holdsAll(keywords, wanted))
            rank = 3;
        else if (holdsAll(keywords + title, wanted))
            rank = 2;
        else if (holdsAll(keywords + title + wordsOf(t.text), wanted))
            rank = 1;
        if (rank > 0)
            ranked.append({rank, t});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second.title.localeAwareCompare(b.second.title) < 0;
    });
    QList<HelpTopic> out;
    for (const auto& r : ranked)
        out << r.second;
    return out;
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Qorvel Help"));
    searchPanel_ = new QWidget(this);
    auto* prompt = new QLabel(QStringLiteral("&Type a word to look for:"), searchPanel_);
    words_ = new QLineEdit(searchPanel_);
    prompt->setBuddy(words_);
    words_->setWhatsThis(QStringLiteral("Type one or more words; the topics that mention all of them are listed below."));
    auto* foundLabel = new QLabel(QStringLiteral("T&opics found:"), searchPanel_);
    found_ = new QListWidget(searchPanel_);
    foundLabel->setBuddy(found_);
    found_->setWhatsThis(QStringLiteral("Choose a topic to read it."));
    auto* panel = new QVBoxLayout(searchPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(prompt);
    panel->addWidget(words_);
    panel->addWidget(foundLabel);
    panel->addWidget(found_, 1);
    searchPanel_->setFixedWidth(200);
    searchPanel_->hide();

    browser_ = new QTextBrowser(this);
    browser_->setSearchPaths({QStringLiteral(":/help")});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(searchPanel_);
    layout->addWidget(browser_, 1);
    resize(560, 480);

    connect(words_, &QLineEdit::textChanged, this, &THelpWindow::search);
    connect(words_, &QLineEdit::returnPressed, this, [this] {
        if (found_->count() > 0)
            found_->setCurrentRow(0);
    });
    connect(found_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toInt());
    });
    // Links between pages keep topic() current.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        bool ok = false;
        const int n = QFileInfo(url.path()).completeBaseName().toInt(&ok);
        if (ok)
            topic_ = n;
    });
}

void THelpWindow::showTopic(int topic) {
    const int shown = helpTopicExists(topic) ? topic : kHelpContents;
    topic_ = shown;
    browser_->setSource(QUrl(QStringLiteral("qrc") + pagePath(shown)));
}

void THelpWindow::showSearch() {
    setWindowTitle(QStringLiteral("Search for Help On"));
    searchPanel_->show();
    resize(760, 480);
    search();
    showTopic(kHelpContents);
    words_->setFocus();
}

void THelpWindow::search() {
    found_->clear();
    for (const HelpTopic& t : findHelpTopics(words_->text())) {
        auto* item = new QListWidgetItem(t.title, found_);
        item->setData(Qt::UserRole, t.number);
    }
}

void showHelpTopic(int topic, QWidget* parent) {
    THelpWindow w(parent);
    w.showTopic(topic);
    w.exec();
}

void searchHelp(QWidget* parent) {
    THelpWindow w(parent);
    w.showSearch();
    w.exec();
}

QAbstractButton* makeMouseHelpButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Click here, then click a control to see what it does"));
    b->setWhatsThis(QStringLiteral("Click this button, then click any control to learn what it does."));
    QObject::connect(b, &QToolButton::clicked, [] { QWhatsThis::enterWhatsThisMode(); });
    return b;
}

}  // namespace qorvel
