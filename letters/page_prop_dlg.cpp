#include "letters/page_prop_dlg.h"

#include "data/dialog_service.h"
#include "layout/dialog_buttons.h"
#include "rtf/rich_document.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel::letters {

namespace {
LengthUnit gUnit = LengthUnit::Inch;  // remembered for the program's run
constexpr LengthUnit kUnits[] = {LengthUnit::Inch, LengthUnit::Cm, LengthUnit::Twips};
}  // namespace

LengthUnit TWPPageProp::rememberedUnit() { return gUnit; }
void TWPPageProp::forgetUnit() { gUnit = LengthUnit::Inch; }

TWPPageProp::TWPPageProp(rtf::RichDocument& document, QWidget* parent)
    : QDialog(parent), document_(document), unit_(gUnit) {
    setObjectName(QStringLiteral("TWPPageProp"));
    setWindowTitle(QStringLiteral("Page Properties"));

    auto* unitBox = new QGroupBox(QStringLiteral("Units"), this);
    auto* unitRow = new QHBoxLayout(unitBox);
    const char* unitNames[] = {"Inch", "Cm", "Twips"};
    const QString unitCaptions[] = {QStringLiteral("&Inch"), QStringLiteral("C&m"), QStringLiteral("Twi&ps")};
    for (int i = 0; i < 3; ++i) {
        units_[i] = new QRadioButton(unitCaptions[i], unitBox);
        units_[i]->setObjectName(QLatin1String(unitNames[i]));
        units_[i]->setWhatsThis(QStringLiteral("The unit the sizes are shown and typed in. A twip is a 1440th "
                                               "of an inch, the unit the letter keeps them in."));
        unitRow->addWidget(units_[i]);
        connect(units_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setUnit(kUnits[i]);
        });
    }

    const rtf::PageSettings now = document.pageSettings();
    const int values[] = {now.width, now.height, now.left, now.right, now.top, now.bottom};
    const char* names[] = {"PageWidth", "PageHeight", "LeftMargin", "RightMargin", "TopMargin", "BottomMargin"};
    const QString captions[] = {QStringLiteral("Page &width"), QStringLiteral("Page &height"),
                                QStringLiteral("&Left margin"), QStringLiteral("&Right margin"),
                                QStringLiteral("&Top margin"), QStringLiteral("&Bottom margin")};
    const QString help[] = {
        QStringLiteral("The width of the sheet the letter prints on."),
        QStringLiteral("The height of the sheet the letter prints on."),
        QStringLiteral("The blank space between the sheet's left edge and the text."),
        QStringLiteral("The blank space between the text and the sheet's right edge."),
        QStringLiteral("The blank space above the text on every page."),
        QStringLiteral("The blank space below the text on every page; a page ends where it begins."),
    };
    auto* sizes = new QGroupBox(QStringLiteral("Paper"), this);
    auto* sizeForm = new QFormLayout(sizes);
    auto* margins = new QGroupBox(QStringLiteral("Margins"), this);
    auto* marginForm = new QFormLayout(margins);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(names[i]));
        box->setWhatsThis(help[i]);
        box->setMaximumWidth(90);
        fields_[i] = std::make_unique<LengthField>(box, values[i], unit_);
        (i < 2 ? sizeForm : marginForm)->addRow(captions[i], box);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unitBox);
    layout->addWidget(sizes);
    layout->addWidget(margins);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
    setUnit(unit_);
}

QRadioButton* TWPPageProp::unitButton(LengthUnit unit) const {
    for (int i = 0; i < 3; ++i)
        if (kUnits[i] == unit)
            return units_[i];
    return units_[0];
}

void TWPPageProp::setUnit(LengthUnit unit) {
    if (unit == LengthUnit::Points)
        return;
    unit_ = unit;
    unitButton(unit)->setChecked(true);
    for (const auto& f : fields_)
        f->setUnit(unit);
}

rtf::PageSettings TWPPageProp::page() const {
    rtf::PageSettings p;
    p.width = fields_[0]->twips();
    p.height = fields_[1]->twips();
    p.left = fields_[2]->twips();
    p.right = fields_[3]->twips();
    p.top = fields_[4]->twips();
    p.bottom = fields_[5]->twips();
    return p;
}

void TWPPageProp::accept() {
    const rtf::PageSettings p = page();
    // A page whose margins meet leaves no line to lay text on: the letter could then be
    // neither previewed nor printed.
    if (p.width - p.left - p.right < kSmallestText || p.height - p.top - p.bottom < kSmallestText) {
        dialogs().information(QStringLiteral("The margins leave too little room for text on this page. "
                                             "Make the margins smaller or the page larger."));
        return;
    }
    document_.setPageSettings(p);
    gUnit = unit_;
    QDialog::accept();
}

}  // namespace qorvel::letters
