#include "label_edit.h"

#include "data/dialog_service.h"
#include "labels/paper_codes.h"
#include "layout/dialog_buttons.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qorvel::labels {

namespace {

struct LengthField {
    const char* caption;
    const char* name;
    const char* help;
};

const LengthField kLengths[] = {
    {"Label &Height", "LabelHeight", "The height of one label."},
    {"Label &Width", "LabelWidth", "The width of one label."},
    {"Hori&zontal Pitch", "HorizontalPitch",
     "From the left edge of one label to the left edge of the next one in the row (the label width plus the "
     "gap)."},
    {"&Vertical Pitch", "VerticalPitch",
     "From the top of one row to the top of the next (the label height plus the gap)."},
    {"&Left Margin", "LeftMargin", "From the left edge of the sheet to the left edge of the first column."},
    {"&Top Margin", "TopMargin", "From the top edge of the sheet to the top of the first row."},
    {"Paper Wi&dth", "PaperWidth", "The width of the sheet as the labels are laid out on it."},
    {"Paper Hei&ght", "PaperHeight", "The height of the sheet as the labels are laid out on it."},
};

}  // namespace

TLabelEdit::TLabelEdit(const LabelGeometry& g, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLabelEdit"));
    setWindowTitle(QStringLiteral("User Defined Label Layout"));
    for (int i = 0; i < LengthCount; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(kLengths[i].name));
        e->setWhatsThis(QLatin1String(kLengths[i].help));
        // Up to what the definition table holds: 99.999 in (2539 mm).
        auto* v = new QDoubleValidator(0, 99.999, 3, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        edits_[i] = e;
        validators_[i] = v;
    }
    across_ = new QSpinBox(this);
    across_->setObjectName(QStringLiteral("Across"));
    across_->setRange(1, LabelGeometry::kMaxAcross);
    across_->setWhatsThis(QStringLiteral("How many labels there are in one row (1 to 10)."));
    down_ = new QSpinBox(this);
    down_->setObjectName(QStringLiteral("Down"));
    down_->setRange(1, LabelGeometry::kMaxDown);
    down_->setWhatsThis(QStringLiteral("How many rows of labels there are on a sheet (1 to 30)."));
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("PaperSize"));
    for (const SheetPaper& p : kSheetPapers)
        paper_->addItem(QString::fromLatin1(p.entry), QString::fromLatin1(p.code));
    paper_->setWhatsThis(QStringLiteral(
        "The sheet's paper. Choosing one fills in its width and height; the two \"Other\" entries leave them for "
        "you to type. Landscape sheets print in landscape."));
    shape_ = new QComboBox(this);
    shape_->setObjectName(QStringLiteral("LabelShape"));
    for (const ShapeChoice& s : kShapeChoices)
        shape_->addItem(QString::fromLatin1(s.entry), QString::fromLatin1(s.code));
    shape_->setWhatsThis(QStringLiteral("The outline of a label, as the design screen shows it."));
    inches_ = new QRadioButton(QStringLiteral("Use &Inches"), this);
    inches_->setObjectName(QStringLiteral("Inches"));
    inches_->setWhatsThis(QStringLiteral("Shows and takes the lengths in inches, to three decimals."));
    mm_ = new QRadioButton(QStringLiteral("Use &Millimeters"), this);
    mm_->setObjectName(QStringLiteral("Millimeters"));
    mm_->setWhatsThis(QStringLiteral("Shows and takes the lengths in whole millimetres."));
    inches_->setChecked(true);

    auto* label = new QGroupBox(QStringLiteral("Labels"), this);
    auto* labelForm = new QFormLayout(label);
    for (int i : {LabelHeight, LabelWidth, HorizontalPitch, VerticalPitch})
        labelForm->addRow(QLatin1String(kLengths[i].caption), edits_[i]);
    labelForm->addRow(QStringLiteral("# &across"), across_);
    labelForm->addRow(QStringLiteral("# do&wn"), down_);
    labelForm->addRow(QStringLiteral("La&bel Shape"), shape_);
    auto* sheet = new QGroupBox(QStringLiteral("Sheet"), this);
    auto* sheetForm = new QFormLayout(sheet);
    for (int i : {LeftMargin, TopMargin})
        sheetForm->addRow(QLatin1String(kLengths[i].caption), edits_[i]);
    sheetForm->addRow(QStringLiteral("&Paper size"), paper_);
    for (int i : {PaperWidth, PaperHeight})
        sheetForm->addRow(QLatin1String(kLengths[i].caption), edits_[i]);
    auto* units = new QHBoxLayout;
    units->addWidget(inches_);
    units->addWidget(mm_);
    units->addStretch();
    sheetForm->addRow(units);
    auto* columns = new QHBoxLayout;
    columns->addWidget(label);
    columns->addWidget(sheet);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));

    setValue(LabelHeight, g.labelHeight);
    setValue(LabelWidth, g.labelWidth);
    setValue(HorizontalPitch, g.horizontalPitch);
    setValue(VerticalPitch, g.verticalPitch);
    setValue(LeftMargin, g.leftMargin);
    setValue(TopMargin, g.topMargin);
    setValue(PaperWidth, g.sheetWidth);
    setValue(PaperHeight, g.sheetHeight);
    across_->setValue(g.across);
    down_->setValue(g.down);
    const SheetPaper* paper = sheetPaperByCode(g.paperCode);
    paper_->setCurrentIndex(paper ? int(paper - kSheetPapers.data()) : 0);
    for (int i = 0; i < shape_->count(); ++i)
        if (shape_->itemData(i).toString().compare(g.shape.trimmed(), Qt::CaseInsensitive) == 0)
            shape_->setCurrentIndex(i);

    connect(mm_, &QRadioButton::toggled, this, &TLabelEdit::unitsChanged);
    connect(paper_, &QComboBox::activated, this, &TLabelEdit::paperChosen);
    connect(edits_[LabelWidth], &QLineEdit::editingFinished, this, [this] { raisePitch(LabelWidth, HorizontalPitch); });
    connect(edits_[LabelHeight], &QLineEdit::editingFinished, this, [this] { raisePitch(LabelHeight, VerticalPitch); });
}

QLineEdit* TLabelEdit::lengthEdit(const QString& name) const { return findChild<QLineEdit*>(name); }

bool TLabelEdit::millimetres() const { return mm_->isChecked(); }
void TLabelEdit::setMillimetres(bool on) { (on ? mm_ : inches_)->setChecked(true); }

double TLabelEdit::value(Length which) const {
    const double typed = QLocale::c().toDouble(edits_[which]->text().trimmed());
    return shownInMillimetres_ ? millimetresToInches(typed) : typed;
}

void TLabelEdit::setValue(Length which, double inches) {
    edits_[which]->setText(shownInMillimetres_ ? QString::number(std::lround(inchesToMillimetres(inches)))
                                               : QString::number(inches, 'f', 3));
}

void TLabelEdit::unitsChanged() {
    double inches[LengthCount];
    for (int i = 0; i < LengthCount; ++i)
        inches[i] = value(Length(i));
    shownInMillimetres_ = mm_->isChecked();
    for (int i = 0; i < LengthCount; ++i) {
        validators_[i]->setRange(0, shownInMillimetres_ ? 2539 : 99.999, shownInMillimetres_ ? 0 : 3);
        setValue(Length(i), inches[i]);
    }
}

void TLabelEdit::paperChosen(int index) {
    const SheetPaper& p = kSheetPapers[size_t(std::clamp(index, 0, int(kSheetPapers.size()) - 1))];
    if (p.userDefined)
        return;
    setValue(PaperWidth, p.width);
    setValue(PaperHeight, p.height);
}

void TLabelEdit::raisePitch(Length size, Length pitch) {
    if (value(pitch) < value(size))
        edits_[pitch]->setText(edits_[size]->text());
}

LabelGeometry TLabelEdit::geometry() const {
    LabelGeometry g;
    g.labelHeight = value(LabelHeight);
    g.labelWidth = value(LabelWidth);
    g.horizontalPitch = value(HorizontalPitch);
    g.verticalPitch = value(VerticalPitch);
    g.leftMargin = value(LeftMargin);
    g.topMargin = value(TopMargin);
    g.sheetWidth = value(PaperWidth);
    g.sheetHeight = value(PaperHeight);
    g.across = across_->value();
    g.down = down_->value();
    g.paperCode = paper_->currentData().toString();
    g.shape = shape_->currentData().toString();
    g.roundToThousandths();
    return g;
}

void TLabelEdit::accept() {
    if (const std::optional<QString> problem = geometry().problem()) {
        dialogs().information(*problem);
        return;
    }
    QDialog::accept();
}

}  // namespace qorvel::labels
