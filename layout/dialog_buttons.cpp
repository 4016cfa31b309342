#include "dialog_buttons.h"

#include "ui/help_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qorvel::layout {

QLayout* okCancelHelpRow(QDialog* dialog, int helpTopic) {
    auto* row = new QHBoxLayout;
    row->addWidget(makeMouseHelpButton(dialog));
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    ok->setWhatsThis(QStringLiteral("Keeps the choices and closes the window."));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setWhatsThis(QStringLiteral("Closes the window and changes nothing."));
    auto* help = new QPushButton(QStringLiteral("Help"), dialog);
    help->setObjectName(QStringLiteral("Help"));
    help->setWhatsThis(QStringLiteral("Explains this window."));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, dialog, [dialog, helpTopic] { showHelpTopic(helpTopic, dialog); });
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    return row;
}

}  // namespace qorvel::layout
