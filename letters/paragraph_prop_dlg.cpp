#include "letters/paragraph_prop_dlg.h"

#include "layout/dialog_buttons.h"
#include "letters/paragraph_change.h"
#include "rtf/text_attributes.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace qorvel::letters {

namespace {

QLineEdit* numberBox(QWidget* parent, const char* name, const QString& whatsThis) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setWhatsThis(whatsThis);
    box->setMaximumWidth(90);
    return box;
}

}  // namespace

TParagraphPropDlg::TParagraphPropDlg(const QTextCursor& cursor, QWidget* parent) : QDialog(parent), cursor_(cursor) {
    setObjectName(QStringLiteral("TParagraphPropDlg"));
    setWindowTitle(QStringLiteral("Paragraph Properties"));
    const rtf::ParagraphAttributes now = rtf::paragraphAttributes(cursor.block().blockFormat());

    // Each pair of choices in its own box from the start, so they exclude only each other.
    auto* units = new QGroupBox(QStringLiteral("Units"), this);
    auto* indents = new QGroupBox(QStringLiteral("Indents"), this);
    inch_ = new QRadioButton(QStringLiteral("&Inch"), units);
    inch_->setObjectName(QStringLiteral("Inch"));
    cm_ = new QRadioButton(QStringLiteral("C&m"), units);
    cm_->setObjectName(QStringLiteral("Cm"));
    for (QRadioButton* b : {inch_, cm_})
        b->setWhatsThis(QStringLiteral("The unit the indents are shown and typed in. Spacing is always in points."));
    inch_->setChecked(true);

    auto* leftBox = numberBox(this, "LeftIndent", QStringLiteral("How far the paragraph's lines stand in from the left margin."));
    auto* rightBox = numberBox(this, "RightIndent", QStringLiteral("How far the paragraph's lines end before the right margin."));
    auto* firstBox = numberBox(this, "FirstIndent",
                               QStringLiteral("Where the paragraph's first line begins, measured from the left margin. "
                                              "Less than the left indent makes a hanging first line."));
    auto* beforeBox = numberBox(this, "SpaceBefore", QStringLiteral("Extra space above the paragraph, in points (72 to the inch)."));
    auto* afterBox = numberBox(this, "SpaceAfter", QStringLiteral("Extra space below the paragraph, in points."));
    auto* lineBox = numberBox(this, "LineHeight",
                              QStringLiteral("The height of each line of the paragraph, in points; 0 spaces the lines "
                                             "by their font. Lines are never made lower than their text."));

    left_ = std::make_unique<LengthField>(leftBox, now.leftIndent, unit_, true);
    right_ = std::make_unique<LengthField>(rightBox, now.rightIndent, unit_, true);
    first_ = std::make_unique<LengthField>(firstBox, now.leftIndent + now.firstLineIndent, unit_, true);
    before_ = std::make_unique<LengthField>(beforeBox, now.spaceBefore, LengthUnit::Points);
    after_ = std::make_unique<LengthField>(afterBox, now.spaceAfter, LengthUnit::Points);
    // A spacing in lines rather than points is shown as 0 and kept unless changed.
    line_ = std::make_unique<LengthField>(lineBox, now.lineMultiple ? 0 : std::abs(now.lineSpacing), LengthUnit::Points);
    line_->edited = [this](int) { lineEdited_ = true; };
    left_->edited = [this](int twips) {
        if (sameAsLeft_->isChecked())
            first_->setTwips(twips);
    };

    sameAsLeft_ = new QRadioButton(QStringLiteral("&Same as Left Indent"), indents);
    sameAsLeft_->setObjectName(QStringLiteral("SameAsLeftIndent"));
    sameAsLeft_->setWhatsThis(QStringLiteral("The first line begins where the other lines do."));
    indentedBy_ = new QRadioButton(QStringLiteral("Indented &by"), indents);
    indentedBy_->setObjectName(QStringLiteral("IndentedBy"));
    indentedBy_->setWhatsThis(QStringLiteral("The first line begins where the First Indent box says."));
    (now.firstLineIndent == 0 ? sameAsLeft_ : indentedBy_)->setChecked(true);
    connect(sameAsLeft_, &QRadioButton::toggled, this, &TParagraphPropDlg::firstLineChoiceChanged);
    connect(inch_, &QRadioButton::toggled, this, [this](bool on) { setUnit(on ? LengthUnit::Inch : LengthUnit::Cm); });

    auto* unitRow = new QHBoxLayout(units);
    unitRow->addWidget(inch_);
    unitRow->addWidget(cm_);

    auto* indentForm = new QFormLayout(indents);
    indentForm->addRow(QStringLiteral("&Left Indent"), leftBox);
    indentForm->addRow(QStringLiteral("&Right Indent"), rightBox);
    indentForm->addRow(QStringLiteral("First line:"), sameAsLeft_);
    indentForm->addRow(QString(), indentedBy_);
    indentForm->addRow(QStringLiteral("&First Indent"), firstBox);

    auto* spacing = new QGroupBox(QStringLiteral("Spacing"), this);
    auto* spacingForm = new QFormLayout(spacing);
    spacingForm->addRow(QStringLiteral("Space bef&ore (pts)"), beforeBox);
    spacingForm->addRow(QStringLiteral("Space &after (pts)"), afterBox);
    spacingForm->addRow(QStringLiteral("Line &Height (pts)"), lineBox);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(units);
    layout->addWidget(indents);
    layout->addWidget(spacing);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
    firstLineChoiceChanged();
    showHints();
}

QRadioButton* TParagraphPropDlg::unitButton(LengthUnit unit) const { return unit == LengthUnit::Cm ? cm_ : inch_; }

void TParagraphPropDlg::setUnit(LengthUnit unit) {
    if (unit != LengthUnit::Inch && unit != LengthUnit::Cm)
        return;
    unit_ = unit;
    unitButton(unit)->setChecked(true);
    for (LengthField* f : {left_.get(), right_.get(), first_.get()})
        f->setUnit(unit);
    showHints();
}

void TParagraphPropDlg::firstLineChoiceChanged() {
    const bool same = sameAsLeft_->isChecked();
    first_->box()->setEnabled(!same);
    if (same)
        first_->setTwips(left_->twips());
}

void TParagraphPropDlg::showHints() {
    const QString unit = unitWord(unit_);
    left_->box()->setToolTip(QStringLiteral("Specify left indent for the paragraph in ") + unit);
    right_->box()->setToolTip(QStringLiteral("Specify right indent for the paragraph in ") + unit);
    first_->box()->setToolTip(QStringLiteral("Specify first line indent for the paragraph in ") + unit);
}

void TParagraphPropDlg::accept() {
    changeParagraphs(cursor_, [this](rtf::ParagraphAttributes& a) {
        a.spaceBefore = spaceBefore();
        if (lineEdited_) {
            // An exact height stays exact; otherwise lines grow for larger text.
            const bool exact = !a.lineMultiple && a.lineSpacing < 0;
            a.lineSpacing = exact ? -lineHeight() : lineHeight();
            a.lineMultiple = false;
        }
        a.spaceAfter = spaceAfter();
        a.firstLineIndent = firstIndent() - leftIndent();
        a.leftIndent = leftIndent();
        a.rightIndent = rightIndent();
    });
    QDialog::accept();
}

}  // namespace qorvel::letters
