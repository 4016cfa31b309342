#pragma once

#include "labels/label_geometry.h"

#include <QDialog>

class QComboBox;
class QDoubleValidator;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace qorvel::labels {

// The geometry of a sheet typed by hand: label size, pitch, counts, margins, paper
// and label shape, in inches or millimetres. Ok checks the values and keeps the
// window open with the first problem; the caller sets the caption ("User Defined
// Label Layout").
class TLabelEdit : public QDialog {
    Q_OBJECT
public:
    explicit TLabelEdit(const LabelGeometry& geometry, QWidget* parent = nullptr);

    // The values as typed, in inches rounded to thousandths (meaningful after Ok).
    LabelGeometry geometry() const;
    bool millimetres() const;
    void setMillimetres(bool on);

    QLineEdit* lengthEdit(const QString& name) const;
    QSpinBox* acrossBox() const { return across_; }
    QSpinBox* downBox() const { return down_; }
    QComboBox* paperList() const { return paper_; }
    QComboBox* shapeList() const { return shape_; }

    static constexpr int kHelpTopic = 3013;

    void accept() override;

private:
    enum Length { LabelHeight, LabelWidth, HorizontalPitch, VerticalPitch, LeftMargin, TopMargin, PaperWidth,
                  PaperHeight, LengthCount };
    double value(Length which) const;  // inches
    void setValue(Length which, double inches);
    void unitsChanged();
    void paperChosen(int index);
    // Leaving a label size raises its pitch to it.
    void raisePitch(Length size, Length pitch);

    QLineEdit* edits_[LengthCount] = {};
    QDoubleValidator* validators_[LengthCount] = {};
    QSpinBox *across_, *down_;
    QComboBox *paper_, *shape_;
    QRadioButton *inches_, *mm_;
    bool shownInMillimetres_ = false;
};

}  // namespace qorvel::labels
