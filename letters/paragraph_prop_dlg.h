#pragma once

#include "letters/length_field.h"

#include <QDialog>
#include <QTextCursor>
#include <memory>

class QRadioButton;

namespace qorvel::letters {

// "Paragraph Properties": the indents (in inches or centimetres) and the spacing (in
// points) of the paragraph at the cursor. Ok gives the values to every paragraph of the
// cursor's selection, each keeping its alignment and tab stops.
class TParagraphPropDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 5021;

    // REQUIRES: the cursor's document outlives the dialog.
    explicit TParagraphPropDlg(const QTextCursor& cursor, QWidget* parent = nullptr);

    void setUnit(LengthUnit unit);
    LengthUnit unit() const { return unit_; }
    QRadioButton* unitButton(LengthUnit unit) const;
    QRadioButton* sameAsLeft() const { return sameAsLeft_; }
    QRadioButton* indentedBy() const { return indentedBy_; }

    // The values as they stand, in twips; firstIndent is measured from the margin.
    int leftIndent() const { return left_->twips(); }
    int rightIndent() const { return right_->twips(); }
    int firstIndent() const { return first_->twips(); }
    int spaceBefore() const { return before_->twips(); }
    int spaceAfter() const { return after_->twips(); }
    int lineHeight() const { return line_->twips(); }

protected:
    void accept() override;

private:
    void firstLineChoiceChanged();
    void showHints();

    QTextCursor cursor_;
    LengthUnit unit_ = LengthUnit::Inch;
    QRadioButton* inch_;
    QRadioButton* cm_;
    QRadioButton* sameAsLeft_;
    QRadioButton* indentedBy_;
    std::unique_ptr<LengthField> left_, right_, first_, before_, after_, line_;
    bool lineEdited_ = false;
};

}  // namespace qorvel::letters
