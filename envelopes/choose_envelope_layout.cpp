#include "envelopes/choose_envelope_layout.h"

#include "data/dialog_service.h"
#include "envelopes/envelope_sizes.h"
#include "layout/dialog_buttons.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace qorvel::envelopes {

TChooseEnvelopeLayout::TChooseEnvelopeLayout(int code, QWidget* parent) : QDialog(parent), given_(code) {
    setObjectName(QStringLiteral("TChooseEnvelopeLayout"));
    setWindowTitle(QStringLiteral("Envelope Size"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Sizes"));
    list_->setWhatsThis(QStringLiteral(
        "The envelope's size. The printer is asked for this paper, and the design screen shows the envelope at "
        "this size."));
    int selected = 0;
    for (size_t i = 0; i < kEnvelopeSizes.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromLatin1(kEnvelopeSizes[i].entry), list_);
        item->setData(Qt::UserRole, kEnvelopeSizes[i].code);
        if (kEnvelopeSizes[i].code == code)
            selected = int(i);
    }
    list_->setCurrentRow(selected);
    list_->setMinimumSize(list_->sizeHintForColumn(0) + 40, list_->sizeHintForRow(0) * int(kEnvelopeSizes.size()) + 8);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
}

int TChooseEnvelopeLayout::chosenCode() const {
    const QListWidgetItem* item = list_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : given_;
}

std::optional<int> chooseEnvelopeSize(int code, QWidget* parent) {
    TChooseEnvelopeLayout dialog(code, parent);
    if (!dialogs().showWindow(dialog))
        return std::nullopt;
    return dialog.chosenCode();
}

}  // namespace qorvel::envelopes
