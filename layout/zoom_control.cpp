#include "layout/zoom_control.h"

#include "layout/zoom_steps.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvel::layout {

ZoomControl::ZoomControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZoomSpinner"));
    const QString hint = QStringLiteral("Press plus (+) or minus (-) to \nincrease or decrease the zoom percentage");
    const QString help = QStringLiteral(
        "Zoom: the up arrow (or the + key of the numeric keypad) enlarges the design in steps of "
        "10 %, up to 150 %; the down arrow (or the keypad's - key) makes it smaller, down to 50 %.");
    caption_ = new QLabel(ZoomSteps::caption(1.0f), this);
    caption_->setObjectName(QStringLiteral("ZoomCaption"));
    caption_->setMinimumWidth(caption_->fontMetrics().horizontalAdvance(QStringLiteral("150%")) + 4);
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption_->setToolTip(hint);
    caption_->setWhatsThis(help);
    auto arrow = [&](Qt::ArrowType type, const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setFixedSize(18, 12);
        b->setAutoRepeat(true);
        b->setToolTip(hint);
        b->setWhatsThis(help);
        b->setAccessibleName(text);
        return b;
    };
    up_ = arrow(Qt::UpArrow, "ZoomUp", QStringLiteral("Zoom in"));
    down_ = arrow(Qt::DownArrow, "ZoomDown", QStringLiteral("Zoom out"));
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(caption_);
    row->addLayout(arrows);
    setToolTip(hint);
    setWhatsThis(help);
    connect(up_, &QToolButton::clicked, this, &ZoomControl::upClicked);
    connect(down_, &QToolButton::clicked, this, &ZoomControl::downClicked);
}

void ZoomControl::setZoom(float zoom) { caption_->setText(ZoomSteps::caption(zoom)); }

QString ZoomControl::caption() const { return caption_->text(); }

int ZoomControl::keypadStep(const QKeyEvent& e) {
    if (!(e.modifiers() & Qt::KeypadModifier))
        return 0;
    if (e.key() == Qt::Key_Plus)
        return 1;
    if (e.key() == Qt::Key_Minus)
        return -1;
    return 0;
}

}  // namespace qorvel::layout
