#include "print/preview_toolbar.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qorvel::print {

PreviewToolbar::PreviewToolbar(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
}

QToolButton* PreviewToolbar::add(const QString& name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    row_->addWidget(b);
    return b;
}

QToolButton* PreviewToolbar::tool(const char* name) const {
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

}  // namespace qorvel::print
