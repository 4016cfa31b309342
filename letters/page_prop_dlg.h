#pragma once

#include "letters/length_field.h"
#include "rtf/page_settings.h"

#include <QDialog>
#include <array>
#include <memory>

class QRadioButton;

namespace qorvel::rtf {
class RichDocument;
}

namespace qorvel::letters {

// "Page Properties": the document's sheet and margins in inches, centimetres or twips.
// The unit chosen when the dialog last ended with OK is chosen again next time (for
// the rest of the program's run).
class TWPPageProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 5022;
    // The text area must keep at least this much room (a quarter inch) each way.
    static constexpr int kSmallestText = 360;

    explicit TWPPageProp(rtf::RichDocument& document, QWidget* parent = nullptr);

    void setUnit(LengthUnit unit);
    LengthUnit unit() const { return unit_; }
    QRadioButton* unitButton(LengthUnit unit) const;
    rtf::PageSettings page() const;  // the values as they stand

    static LengthUnit rememberedUnit();
    static void forgetUnit();  // back to "Inch", as at the program's start

protected:
    void accept() override;

private:
    rtf::RichDocument& document_;
    LengthUnit unit_;
    std::array<QRadioButton*, 3> units_;
    std::array<std::unique_ptr<LengthField>, 6> fields_;  // width, height, left, right, top, bottom
};

}  // namespace qorvel::letters
