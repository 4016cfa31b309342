#pragma once

#include <QDialog>

class QRadioButton;

namespace qorvel::labels {

// "Label Layout": whether a sheet's geometry comes from the template catalogue or is
// typed by hand.
class TChooseLabelLayout : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Template, Manual };

    explicit TChooseLabelLayout(QWidget* parent = nullptr);
    // After Ok.
    Choice choice() const;
    QRadioButton* templateButton() const { return fromTemplate_; }
    QRadioButton* manualButton() const { return manual_; }

    static constexpr int kHelpTopic = 3011;

private:
    QRadioButton *fromTemplate_, *manual_;
};

}  // namespace qorvel::labels
