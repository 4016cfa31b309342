#include "found_records_panel.h"

#include "data/dialog_service.h"
#include "utilities/maintenance_parts.h"
#include "utilities/record_grid.h"
#include "utilities/record_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel {

FoundRecordsPanel::FoundRecordsPanel(LentAddressList& list, const Texts& texts, QWidget* parent)
    : QWidget(parent), list_(list), tagAllQuestion_(texts.tagAllQuestion) {
    grid_ = new RecordGrid(list_.table, this);
    auto* save = maintenanceButton(this, texts.save, "Saves the changes to the chosen record.");
    auto* undo = maintenanceButton(this, texts.undo, "Drops the changes to the chosen record.");
    auto* tag = maintenanceButton(this, "&Tag", "Tags the chosen record, or untags it.");
    auto* tagAll =
        maintenanceButton(this, "Tag &All", "Tags every listed record, so that a filter on Tagged finds them later.");
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(new RecordNavigator(list_.table, this));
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
        if (!list_.table.post())
            dialogs().error(list_.table.lastError());
    });
    connect(undo, &QPushButton::clicked, this, [this] { list_.table.cancel(); });
    connect(tag, &QPushButton::clicked, this, [this] { list_.toggleTag(); });
    connect(grid_, &RecordGrid::fieldDoubleClicked, this, [this](const QString& field) {
        if (field == QLatin1String("Tagged"))
            list_.toggleTag();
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
    if (dialogs().question(QStringLiteral("TAG ALL"), tagAllQuestion_))
        list_.tagAll();
}

}  // namespace qorvel
