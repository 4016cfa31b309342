#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QToolButton;

namespace qorvel::layout {

// The zoom spinner of a design screen: a caption ("100%") beside up and down arrows.
// It only asks: the screen steps its surface (ZoomSteps) and shows the result with
// setZoom. The numeric keypad's plus and minus keys count as the arrows when the
// screen passes its key releases to keypadStep.
class ZoomControl : public QWidget {
    Q_OBJECT
public:
    explicit ZoomControl(QWidget* parent = nullptr);

    void setZoom(float zoom);
    QString caption() const;
    QLabel* captionLabel() const { return caption_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // +1 for the keypad's plus key, -1 for its minus key, 0 for any other key.
    static int keypadStep(const QKeyEvent& e);

signals:
    void upClicked();
    void downClicked();

private:
    QLabel* caption_;
    QToolButton *up_, *down_;
};

}  // namespace qorvel::layout
