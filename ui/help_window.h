#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace qorvel {

// Help topics are HTML pages compiled into the program (":/help/<number>.html"). A
// page's title is its <h2>; its keywords are in <meta name="keywords" content="a, b">.
inline constexpr int kHelpContents = 1000;
inline constexpr int kHelpOnHelp = 1001;

struct HelpTopic {
    int number = 0;
    QString title;
    QStringList keywords;
    QString text;  // the page as plain text
};

// Every topic page, in number order (read once).
const QList<HelpTopic>& helpTopics();
bool helpTopicExists(int topic);
// Topics holding every word typed (a word matches the beginning of a word of the
// page), best first: those whose keywords hold them, then titles, then the text. An
// empty search lists every topic by title.
QList<HelpTopic> findHelpTopics(const QString& words);

// "Qorvel Help": one topic, or with the search panel ("Search for Help On") a word box
// over the list of topics it finds, the chosen one shown beside it.
class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the topic, or the contents when that topic has no page.
    void showTopic(int topic);
    void showSearch();
    int topic() const { return topic_; }  // the page shown

    QLineEdit* searchBox() const { return words_; }
    QListWidget* topicList() const { return found_; }
    QTextBrowser* browser() const { return browser_; }

private:
    void search();

    QWidget* searchPanel_;
    QLineEdit* words_;
    QListWidget* found_;
    QTextBrowser* browser_;
    int topic_ = 0;
};

void showHelpTopic(int topic, QWidget* parent = nullptr);
void searchHelp(QWidget* parent = nullptr);

// The mouse-help button: pressing it turns the pointer into "What's this?" mode.
QAbstractButton* makeMouseHelpButton(QWidget* parent);

}  // namespace qorvel
