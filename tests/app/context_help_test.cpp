// Context help of the main and filter windows: every control explains itself, every
// Help button opens a topic of its own, and Search for Help On finds topics by word.
#include "app/address_main.h"
#include "app/address_query_form.h"
#include "app/browse_window.h"
#include "app/new_database_dialogs.h"
#include "app/preferences_dialog.h"
#include "app/rebuild_windows.h"
#include "data/new_field_widths.h"
#include "ui/help_window.h"

#include "context_help.h"
#include "modal_closer.h"
#include "shots.h"
#include "temp_home.h"
#include "whats_this.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

using namespace qorvel;


class ContextHelpTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlSaysWhatItIs();
    void everyHelpButtonHasATopicOfItsOwn();
    void searchFindsTopicsByWord();
};

void ContextHelpTest::everyControlSaysWhatItIs() {
    TempHome home;
    TAddressMain main;
    QCOMPARE(withoutWhatsThis(&main), QStringList());
    TAddressQueryForm filter(main.model());
    QCOMPARE(withoutWhatsThis(&filter), QStringList());
    // Each filter box tells what its own field is compared by.
    QVERIFY(filter.box(7)->whatsThis().contains("followed by the state"));
    QVERIFY(filter.box(14)->whatsThis().contains("YYYYMMDD"));
    QVERIFY(filter.box(0)->whatsThis().contains("Last begins"));
    TAddressBrowseForm browse(main.model());
    QCOMPARE(withoutWhatsThis(&browse), QStringList());
}

void ContextHelpTest::everyHelpButtonHasATopicOfItsOwn() {
    TempHome home;
    TAddressMain main;
    Dataset table;
    struct Window {
        const char* name;
        std::function<QDialog*()> make;
    };
    const Window windows[] = {
        {"Address Filter", [&] { return new TAddressQueryForm(main.model()); }},
        {"Address Browse", [&] { return new TAddressBrowseForm(main.model()); }},
        {"Preferences", [] { return new TPreferences; }},
        {"New database", [] { return new TNewDataBaseName("ADD0001"); }},
        {"Field lengths", [] { return new TSpecifyFieldLengths(NewFieldWidths{}); }},
        {"Rebuild indexes", [&] { return new TQVReindex(table); }},
        {"Rebuild system indexes", [] { return new TSystemReindex; }},
    };
    QSet<int> topics;
    for (const Window& w : windows) {
        std::unique_ptr<QDialog> window(w.make());
        window->show();
        QPushButton* help = helpButtonOf(window.get());
        QVERIFY2(help, w.name);
        const int topic = topicOpenedBy([help] { help->click(); }, nullptr,
                                        [](THelpWindow* h) { saveShot(h, QString::number(h->topic())); });
        QVERIFY2(topic != 0 && topic != kHelpContents, w.name);
        QVERIFY2(!topics.contains(topic), w.name);
        topics.insert(topic);
    }
    // The Help menu: the contents, and help on help.
    QCOMPARE(topicOpenedBy([&] { main.menuAction("&Contents")->trigger(); }), kHelpContents);
    THelpWindow* shown = nullptr;
    const int onHelp = topicOpenedBy([&] { main.menuAction("How to Use Help")->trigger(); }, &shown,
                                     [](THelpWindow* h) { saveShot(h, "topic"); });
    QCOMPARE(onHelp, kHelpOnHelp);
    QVERIFY(helpTopicExists(kHelpOnHelp));
    // Every page has a title, and the contents page leads to every other page.
    const QString contents = QString::fromUtf8([] {
        QFile f(":/help/1000.html");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    for (const HelpTopic& t : helpTopics()) {
        QVERIFY2(!t.title.isEmpty(), qPrintable(QString::number(t.number)));
        if (t.number != kHelpContents)
            QVERIFY2(contents.contains(QString("href=\"%1.html\"").arg(t.number)), qPrintable(t.title));
    }
}

void ContextHelpTest::searchFindsTopicsByWord() {
    // Keywords rank first, then titles, then the text; every word must be found.
    QCOMPARE(findHelpTopics("filter").value(0).number, 1040);
    QCOMPARE(findHelpTopics("BROWSE").value(0).number, 1050);
    QCOMPARE(findHelpTopics("what's this").value(0).number, kHelpOnHelp);
    QList<int> tagged;
    for (const HelpTopic& t : findHelpTopics("tag"))
        tagged << t.number;
    QVERIFY(tagged.contains(1040) && tagged.contains(1050) && tagged.contains(1008));
    QVERIFY(findHelpTopics("filter zebra").isEmpty());
    QCOMPARE(findHelpTopics("").size(), helpTopics().size());

    // Through the window the Help menu opens.
    TempHome home;
    TAddressMain main;
    QStringList listed;
    int read = 0;
    topicOpenedBy([&] { main.menuAction("Search for Help On")->trigger(); }, nullptr, [&](THelpWindow* h) {
        QVERIFY(h->searchBox()->isVisible());
        QTest::keyClicks(h->searchBox(), "sort");
        for (int i = 0; i < h->topicList()->count(); ++i)
            listed << h->topicList()->item(i)->text();
        QTest::keyClick(h->searchBox(), Qt::Key_Return);
        read = h->topic();
        saveShot(h, "search");
    });
    QCOMPARE(listed.value(0), QString("Sorting and searching"));
    QCOMPARE(read, 1004);
}

QTEST_MAIN(ContextHelpTest)
#include "context_help_test.moc"
