#pragma once

#include <QWidget>

namespace qorvel::reports {

// The strip below a band that the user drags to make the band taller or shorter. It
// reports the left button's presses, moves and release in screen coordinates, so the
// drag goes on while the strip itself moves with the band's edge.
class TBandSizer : public QWidget {
    Q_OBJECT
public:
    explicit TBandSizer(QWidget* parent = nullptr);

signals:
    void pressed(int globalY);
    void moved(int globalY);
    void released(int globalY);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool down_ = false;
};

}  // namespace qorvel::reports
