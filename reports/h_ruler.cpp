#include "reports/h_ruler.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace qorvel::reports {

std::vector<RulerTick> RulerTicks(int width, int height, double startInch, int pixelsPerInch) {
    std::vector<RulerTick> ticks;
    const int step = pixelsPerInch / 16;
    if (step <= 0)
        return ticks;
    int sixteenth = int(std::trunc(startInch * 16));
    for (int x = 0; x < width; x += step, ++sixteenth) {
        RulerTick t{x, height / 4, -1};
        if (sixteenth % 16 == 0) {
            t.length = height;
            if (sixteenth != 0)
                t.inch = sixteenth / 16;
        } else if (sixteenth % 8 == 0) {
            t.length = height / 2;
        }
        ticks.push_back(t);
    }
    return ticks;
}

THRuler::THRuler(QWidget* parent) : QWidget(parent) {
    resize(768, 33);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void THRuler::SetStartInch(double inch) {
    if (inch == startInch_)
        return;
    startInch_ = inch;
    update();
}

void THRuler::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void THRuler::SetAlignHRuler(int align) {
    if (align != AlignTop && align != AlignBottom && align != AlignNone)
        return;
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
        if (align != AlignNone)
            parentWidget()->installEventFilter(this);
    }
    align_ = Align(align);
    follow();
}

void THRuler::follow() {
    if (align_ == AlignNone || !parentWidget())
        return;
    const int y = align_ == AlignTop ? 0 : parentWidget()->height() - height();
    setGeometry(0, y, parentWidget()->width(), height());
}

bool THRuler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void THRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), color_);
    const QColor grey(128, 128, 128);
    p.setPen(grey);
    QFont font;
    font.setFamilies({QStringLiteral("SmallFonts"), QStringLiteral("Liberation Sans")});
    font.setPointSize(7);
    p.setFont(font);
    const int h = height();
    for (const RulerTick& t : RulerTicks(width(), h, startInch_)) {
        p.drawLine(t.x, h - t.length, t.x, h - 1);
        if (t.inch > 0)
            p.drawText(QPoint(t.x + 3, h / 4 + p.fontMetrics().ascent()), QString::number(t.inch));
    }
}

}  // namespace qorvel::reports
