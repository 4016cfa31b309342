#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace qorvel::reports {

// One mark of the horizontal ruler.
struct RulerTick {
    int x = 0;
    int length = 0;  // pixels, from the ruler's bottom edge up
    int inch = -1;   // the whole inch written beside it, or -1
};

// The marks of a ruler `width` by `height` pixels whose left edge stands at
// `startInch`: one every sixteenth of an inch (pixelsPerInch / 16 pixels apart),
// a quarter of the height long, half at each half inch, the full height at each
// whole inch, which is numbered unless it is 0.
std::vector<RulerTick> RulerTicks(int width, int height, double startInch, int pixelsPerInch = 96);

// A horizontal ruler in inches over the report designer's bands.
class THRuler : public QWidget {
    Q_OBJECT
public:
    enum Align { AlignTop, AlignBottom, AlignNone };

    explicit THRuler(QWidget* parent = nullptr);

    double StartInch() const { return startInch_; }
    void SetStartInch(double inch);
    Align AlignHRuler() const { return align_; }
    // Top or bottom keeps the ruler at that edge of its parent, as wide as it.
    void SetAlignHRuler(int align);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    double startInch_ = 0;
    Align align_ = AlignNone;
    QColor color_ = Qt::yellow;
};

}  // namespace qorvel::reports
