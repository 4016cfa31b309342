#include "maintenance_parts.h"

#include "data/dataset.h"
#include "data/dialog_service.h"
#include "ui/help_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel {

QPushButton* maintenanceButton(QWidget* parent, const char* caption, const char* whatsThis) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setAutoDefault(false);
    b->setWhatsThis(QString::fromLatin1(whatsThis));
    return b;
}

void WindowButtons::showHelp(bool on) const {
    help->setVisible(on);
    mouseHelp->setVisible(on);
}

void WindowButtons::lockForRun() const {
    showHelp(false);
    action->setEnabled(false);
    cancel->hide();
}

WindowButtons makeWindowButtons(QDialog* window, const char* action, const char* actionWhatsThis,
                                const char* cancelWhatsThis, int helpTopic, const char* helpWhatsThis) {
    WindowButtons b;
    b.mouseHelp = makeMouseHelpButton(window);
    b.action = maintenanceButton(window, action, actionWhatsThis);
    b.cancel = maintenanceButton(window, "Cancel", cancelWhatsThis);
    b.help = maintenanceButton(window, "Help", helpWhatsThis);
    b.row = new QHBoxLayout;
    b.row->addWidget(b.mouseHelp);
    b.row->addStretch();
    b.row->addWidget(b.action);
    b.row->addWidget(b.cancel);
    b.row->addWidget(b.help);
    QObject::connect(b.cancel, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, window, [window, helpTopic] { showHelpTopic(helpTopic, window); });
    return b;
}

void RunPanel::start(const QString& text) const {
    status->setText(text);
    gauge->setValue(0);
    panel->show();
}

void RunPanel::finish(const QString& text, bool complete) const {
    status->setText(text);
    if (complete)
        gauge->setValue(gauge->maximum());
}

RunPanel makeRunPanel(QWidget* parent) {
    RunPanel r;
    r.panel = new QWidget(parent);
    r.status = new QLabel(r.panel);
    r.gauge = new QProgressBar(r.panel);
    r.gauge->setRange(0, 100);
    auto* layout = new QVBoxLayout(r.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(r.status);
    layout->addWidget(r.gauge);
    r.panel->hide();
    return r;
}

void savePendingEdit(Dataset& table) {
    if (table.isEditing() && !table.post()) {
        dialogs().error(table.lastError());
        table.cancel();
    }
}

}  // namespace qorvel
