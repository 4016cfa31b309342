#include "found_records_panel.h"

#include "data/dialog_service.h"
#include "ui/tag_all_window.h"
#include "utilities/maintenance_parts.h"
#include "utilities/record_grid.h"
#include "utilities/record_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel {

FoundRecordsPanel::FoundRecordsPanel(AddressList& list, const Texts& texts, QWidget* parent)
    : QWidget(parent), list_(list), tagAllQuestion_(texts.tagAllQuestion) {
    grid_ = new RecordGrid(list_.dataset(), this);
    auto* save = maintenanceButton(this, texts.save, "Saves the changes to the chosen record.");
    auto* undo = maintenanceButton(this, texts.undo, "Drops the changes to the chosen record.");
    auto* tag = maintenanceButton(this, "&Tag", "Tags the chosen record, or untags it.");
    auto* tagAll =
        maintenanceButton(this, "Tag &All", "Tags every listed record, so that a filter on Tagged finds them later.");
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(new RecordNavigator(list_.dataset(), this));
    buttons_->addStretch();
    for (QPushButton* b : {save, undo, tag, tagAll})
        buttons_->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString& note : texts.notes) {
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addWidget(grid_);
    layout->addLayout(buttons_);

    connect(save, &QPushButton::clicked, this, [this] {
        if (!list_.dataset().post())
            dialogs().error(list_.dataset().lastError());
    });
    connect(undo, &QPushButton::clicked, this, [this] { list_.dataset().cancel(); });
    connect(tag, &QPushButton::clicked, this, [this] { list_.ToggleTag(); });
    connect(grid_, &RecordGrid::fieldDoubleClicked, this, [this](const QString& field) {
        if (field == QLatin1String("Tagged"))
            list_.ToggleTag();
    });
    connect(tagAll, &QPushButton::clicked, this, &FoundRecordsPanel::TagAllClick);
}

QPushButton* FoundRecordsPanel::addButton(const char* caption, const char* whatsThis) {
    auto* b = maintenanceButton(this, caption, whatsThis);
    // After the navigator and the stretch, before the shared buttons.
    buttons_->insertWidget(2 + ownButtons_++, b);
    return b;
}

void FoundRecordsPanel::TagAllClick() {
    if (!dialogs().question(QStringLiteral("TAG ALL"), tagAllQuestion_))
        return;
    TTagAllRecords w(list_, this);
    dialogs().showWindow(w);
}

}  // namespace qorvel
