#include "choose_label_layout.h"

#include "layout/dialog_buttons.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel::labels {

TChooseLabelLayout::TChooseLabelLayout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TChooseLabelLayout"));
    setWindowTitle(QStringLiteral("Label Layout"));
    fromTemplate_ = new QRadioButton(QStringLiteral("&Select layout from a list of templates"), this);
    fromTemplate_->setObjectName(QStringLiteral("FromTemplate"));
    fromTemplate_->setWhatsThis(
        QStringLiteral("Takes the sheet's sizes from a maker's label stock: choose the product in the next window."));
    manual_ = new QRadioButton(QStringLiteral("&Enter the layout values manually (user defined layout)"), this);
    manual_->setObjectName(QStringLiteral("Manual"));
    manual_->setWhatsThis(QStringLiteral(
        "For stock that is not in the list: type the label size, the number across and down, the margins and "
        "the paper size yourself."));
    fromTemplate_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fromTemplate_);
    layout->addWidget(manual_);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
}

TChooseLabelLayout::Choice TChooseLabelLayout::choice() const {
    return manual_->isChecked() ? Choice::Manual : Choice::Template;
}

}  // namespace qorvel::labels
