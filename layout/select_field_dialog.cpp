#include "select_field_dialog.h"

#include "layout/dialog_buttons.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace qorvel::layout {

TSelectField::TSelectField(const QStringList& labels, const QString& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectField"));
    setWindowTitle(QStringLiteral("Select Field"));
    list_ = new QListWidget(this);
    list_->addItems(labels);
    list_->setWhatsThis(QStringLiteral("The field whose value the element shows."));
    const int at = int(labels.indexOf(current));
    if (!labels.isEmpty())
        list_->setCurrentRow(at >= 0 ? at : 0);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
}

QString TSelectField::selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text() : QString();
}

}  // namespace qorvel::layout
