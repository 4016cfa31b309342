#include "reports/band_sizer.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvel::reports {

TBandSizer::TBandSizer(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeVerCursor);
    setWhatsThis(QStringLiteral("Drag this strip up or down to make the band above it shorter or taller. The bands "
                                "together cannot grow taller than the page between its top and bottom margins."));
}

void TBandSizer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = isEnabled() ? QColor(160, 160, 160) : QColor(192, 192, 192);
    p.fillRect(rect(), face);
    p.setPen(face.lighter(140));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(face.darker(150));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void TBandSizer::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    down_ = true;
    emit pressed(int(e->globalPosition().y()));
}

void TBandSizer::mouseMoveEvent(QMouseEvent* e) {
    if (down_)
        emit moved(int(e->globalPosition().y()));
}

void TBandSizer::mouseReleaseEvent(QMouseEvent* e) {
    if (!down_ || e->button() != Qt::LeftButton)
        return;
    down_ = false;
    emit released(int(e->globalPosition().y()));
}

}  // namespace qorvel::reports
