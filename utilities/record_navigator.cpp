#include "record_navigator.h"

#include "data/dataset.h"
#include "data/dialog_service.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qorvel {

RecordNavigator::RecordNavigator(Dataset& dataset, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const struct {
        const char *text, *tip;
        bool (Dataset::*move)();
    } moves[] = {{"|<", "First record", &Dataset::first},
                 {"<", "Previous record", &Dataset::prior},
                 {">", "Next record", &Dataset::next},
                 {">|", "Last record", &Dataset::last}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(m.text));
        b->setToolTip(QString::fromLatin1(m.tip));
        b->setWhatsThis(QStringLiteral("Goes to the %1.").arg(QString::fromLatin1(m.tip).toLower()));
        b->setAutoRaise(false);
        const auto move = m.move;
        // Leaving a record saves its changes; a failed save keeps it current and says why.
        connect(b, &QToolButton::clicked, this, [&dataset, move] {
            const bool editing = dataset.isEditing();
            if (!(dataset.*move)() && editing && dataset.isEditing())
                dialogs().error(dataset.lastError());
        });
        layout->addWidget(b);
    }
    layout->addStretch();
}

}  // namespace qorvel
