#include "launching_main.h"

#include "ui/tag_all_window.h"

#include "shots.h"
#include "temp_home.h"

#include <QSignalSpy>

using namespace qorvel;

QPushButton* buttonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

LaunchingMain::LaunchingMain(TempHome& home, const QString& path) {
    // Added to the settings the test wrote before, such as the dialer's.
    home.write("QORVEL.ini",
               home.read("QORVEL.ini") + ("\n[Misc]\nGettingStarted=1\n[MRU]\nItem1=" + path + "\n").toUtf8());
    QSignalSpy ready(&w, &TAddressMain::firstActivationDone);
    w.show();
    ready.wait(3000);
}

bool LaunchingMain::tagged(uint32_t recno) {
    const auto* t = table().table();
    return QString::fromStdString(t->stringAt(recno, t->fieldIndex("TAG"))) == w.list().tagId();
}

void LaunchingMain::filterOnCity(const QString& city) {
    w.list().criteria().texts[7] = city;
    w.model().ApplyFilter();
}

bool runTagging(QDialog& window) {
    auto& tagging = dynamic_cast<TTagAllRecords&>(window);
    tagging.run();
    saveShot(&tagging);
    return true;
}
