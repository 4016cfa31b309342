#pragma once

#include <QObject>

class QKeyEvent;
class QScrollArea;
class QWidget;

namespace qorvel::layout {

class TGBasePanel;

// The keys of a design screen, seen before the control that has the focus: Page Up
// and Page Down scroll the design area a line, Home and End to its top and bottom, the
// numeric keypad's plus and minus step the zoom (when let go), and every other key
// goes to the surface; nothing while the screen's text box has the focus. Owned by
// the window.
class DesignScreenKeys : public QObject {
    Q_OBJECT
public:
    DesignScreenKeys(QWidget* window, QScrollArea* designArea, TGBasePanel* surface, QWidget* textBox);
    ~DesignScreenKeys() override;

signals:
    void zoomStep(bool in);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyDown(QKeyEvent* e);
    bool keyUp(QKeyEvent* e);

    QWidget* window_;
    QScrollArea* area_;
    TGBasePanel* surface_;
    QWidget* textBox_;
};

}  // namespace qorvel::layout
