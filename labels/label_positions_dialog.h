#pragma once

#include "labels/position_mask.h"
#include "labels/sheet_layout.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

namespace qorvel::labels {

// A label sheet drawn at a fifth of its size (19.2 pixels to the inch): the positions
// printed on are red, those switched off white; a click switches one on or off.
class SheetPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPixelsPerInch = 19.2;
    static constexpr int kBorder = 10;

    SheetPicture(const SheetLayout& sheet, double sheetWidth, double sheetHeight, PositionMask& mask,
                 QWidget* parent = nullptr);
    // The rectangle of a position, in the picture's pixels.
    QRect positionRect(int row, int column) const;
    // The position under a point, or -1.
    int positionAt(QPoint point) const;

signals:
    void toggled();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SheetLayout sheet_;
    QSize page_;  // pixels
    PositionMask& mask_;
};

// "Labels Print": before a run, the sheet with the positions to print on (for a
// partly used sheet), how many of each label, and the printer. Ok needs at least one
// position.
class TSelectSpecificLabels : public QDialog {
    Q_OBJECT
public:
    // The mask and copies to start from; with presort the copies are not offered.
    TSelectSpecificLabels(const SheetLayout& sheet, double sheetWidth, double sheetHeight, const PositionMask& mask,
                          int copies, bool presort, QWidget* parent = nullptr);

    const PositionMask& mask() const { return mask_; }
    int copies() const;
    SheetPicture* picture() const { return picture_; }
    QSpinBox* copiesBox() const { return copies_; }
    QComboBox* printerList() const { return printers_; }

    void accept() override;
    void done(int result) override;

    static constexpr int kHelpTopic = 3014;

private:
    int positions_;
    PositionMask mask_;
    SheetPicture* picture_;
    QSpinBox* copies_;
    QComboBox* printers_;
};

}  // namespace qorvel::labels
