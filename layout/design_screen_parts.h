#pragma once

#include "data/default_font.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace qorvel::layout {

class TGBasePanel;
class ZoomControl;

// "Left: 1.25": a surface position (pixels at the surface's zoom) in inches of the
// layout, two decimals.
QString pointerCaption(const QString& prefix, int pixels, float zoom);
// "Width: 2.50  Height: 0.75": the size of the selection in inches.
QString selectionCaption(QSize pixels, float zoom);

// The default font a design screen keeps under `section` of the settings file, given
// to the surface for the elements drawn next.
DefaultFont loadSurfaceFont(TGBasePanel& surface, const QString& section);
// Asks for another default font; once one is chosen, the surface gets it and it is
// kept under `section` (an error says when the settings file cannot be written).
// False when the user cancelled.
bool chooseSurfaceFont(TGBasePanel& surface, DefaultFont& font, const QString& section);

// The record buttons under a design surface, First, Previous, Next and Last, in that
// order: children of `window`, enabled when there are records to move through.
std::array<QPushButton*, 4> makeRecordButtons(QWidget* window, bool enabled);

// The part of a design screen around its surface: the scrolling design area with the
// surface lying a few pixels into it, kept fitted as the surface changes size; the
// pointer and selection readouts; and zoom stepping. The window sets the area's
// colours and texts. Owned by the window.
class DesignArea : public QObject {
    Q_OBJECT
public:
    explicit DesignArea(QWidget* window);
    ~DesignArea() override;

    static constexpr int kSurfaceInset = 5;

    QScrollArea* scrollBox() const { return scrollBox_; }
    // The area the surface lies on (the surface's parent).
    QWidget* paper() const { return paper_; }
    // Places the surface, a child of paper(), and follows its size and its selection.
    void setSurface(TGBasePanel* surface);
    // "Left:" and "Top:" show the pointer, or the selection when there is one; `size`
    // (none: nullptr) the selection's size, empty without a selection.
    void setReadouts(QLabel* left, QLabel* top, QLabel* size = nullptr);

    void fit();
    void showPointer(QPoint pos);
    void showSelection();
    // One zoom step in or out. The selection is dropped first; `sizeAt` sizes the
    // surface for the new zoom while `quiet` is set, so the window does not count
    // it as a change.
    void stepZoom(bool in, ZoomControl* zoom, bool& quiet, const std::function<void(float)>& sizeAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* scrollBox_;
    QWidget* paper_;
    TGBasePanel* surface_ = nullptr;
    QLabel *left_ = nullptr, *top_ = nullptr, *size_ = nullptr;
};

}  // namespace qorvel::layout
