#include "select_label.h"

#include "data/dataset_model.h"
#include "data/dialog_service.h"
#include "data/system_tables.h"
#include "layout/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qorvel::labels {

TSelectLabel::TSelectLabel(const LabelDefinition& current, QWidget* parent)
    : QDialog(parent), definition_(current) {
    setObjectName(QStringLiteral("TSelectLabel"));
    setWindowTitle(QStringLiteral("Select Label Template"));
    setSizeGripEnabled(true);
    resize(820, 440);
    const Status catalogue = OpenLabelTemplateTable(templates_);
    opened_ = catalogue.ok();
    if (!opened_)
        dialogs().information(catalogue.message());

    maker_ = new QComboBox(this);
    maker_->setObjectName(QStringLiteral("Manufacturer"));
    for (const MakerChoice& m : kMakerChoices)
        maker_->addItem(QString::fromLatin1(m.entry));
    maker_->setWhatsThis(QStringLiteral("Whose label stock, and for which kind of printer."));
    product_ = new QComboBox(this);
    product_->setObjectName(QStringLiteral("ProductType"));
    for (const char* p : kProductTypes)
        product_->addItem(QString::fromLatin1(p));
    product_->setWhatsThis(QStringLiteral("The kind of product; \"All\" lists every kind."));
    european_ = new QCheckBox(QStringLiteral("European paper sizes only (A4, A5)"), this);
    european_->setObjectName(QStringLiteral("EuropeanOnly"));
    european_->setWhatsThis(QStringLiteral("Lists only stock on A4 or A5 sheets."));

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Templates"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->setWhatsThis(
        QStringLiteral("The products of the chosen maker and type, with every measurement (in inches). Choose one "
                       "and press Ok to take its sizes."));
    sizes_ = new QLabel(this);
    sizes_->setObjectName(QStringLiteral("Sizes"));
    sizes_->setMinimumWidth(170);
    sizes_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("&Manufacturer"), maker_);
    choices->addRow(QStringLiteral("&Product type"), product_);
    choices->addRow(european_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addWidget(sizes_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(middle, 1);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
    if (!opened_)
        return;

    // The catalogue's columns under the names the rest of the program gives them.
    static const char* const kTitles[][2] = {
        {"DESCRIPT", "Description"},   {"LBLHEIGHT", "Label Height"},   {"LBLWIDTH", "Label Width"},
        {"NBRACROSS", "# Across"},     {"NBRDOWN", "# Down"},           {"TOPMARG", "Top Margin"},
        {"LEFTMARG", "Left Margin"},   {"HORIZPITCH", "Horiz. Pitch"},  {"VERTPITCH", "Vert. Pitch"},
        {"SHEETWIDTH", "Paper Width"}, {"SHEETDEPTH", "Paper Height"},  {"PRINTER", "Printer"},
        {"PAPERSIZE", "Paper Size"},   {"LBLSHAPE", "Shape"},           {"MANUFAC", "Maker"},
        {"PRODTYPE", "Product Type"},  {"MIDEXTRAX", "Middle Gap X"},   {"MIDEXTRAY", "Middle Gap Y"},
        {"ART", "Art"},
    };
    for (const auto& t : kTitles)
        if (DatasetField* f = templates_.field(QLatin1String(t[0])))
            f->displayLabel = QLatin1String(t[1]);
    rows_ = new DatasetModel(templates_, this);
    grid_->setModel(rows_);
    grid_->horizontalHeader()->resizeSection(0, 210);
    const TemplateChoice initial = initialTemplateChoice(current);
    maker_->setCurrentIndex(initial.maker);
    product_->setCurrentIndex(initial.productType);
    connect(maker_, &QComboBox::currentIndexChanged, this, &TSelectLabel::requery);
    connect(product_, &QComboBox::currentIndexChanged, this, &TSelectLabel::requery);
    connect(european_, &QCheckBox::toggled, this, &TSelectLabel::requery);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TSelectLabel::selected);
    connect(rows_, &DatasetModel::rowsReloaded, this, &TSelectLabel::selected);
    requery();
    if (!selectDescription(current.templateDescription))
        grid_->selectRow(0);
}

TSelectLabel::~TSelectLabel() {
    // The list's rows come from the table, which goes before the window's children.
    grid_->setModel(nullptr);
    delete rows_;
}

QPushButton* TSelectLabel::okButton() const { return findChild<QPushButton*>(QStringLiteral("Ok")); }

void TSelectLabel::requery() {
    templates_.setQuery(templateQuery({maker_->currentIndex(), product_->currentIndex(), european_->isChecked()}));
    templates_.first();
    grid_->selectRow(0);
    selected();
}

bool TSelectLabel::selectDescription(const QString& description) {
    if (!rows_ || description.trimmed().isEmpty())
        return false;
    for (int row = 0; row < rows_->rowCount(); ++row) {
        if (rows_->data(rows_->index(row, 0), Qt::DisplayRole).toString() == description) {
            grid_->selectRow(row);
            return true;
        }
    }
    return false;
}

QString TSelectLabel::selectedDescription() const {
    return templates_.recNo() == 0 || templates_.eof() ? QString() : templates_.text(QStringLiteral("DESCRIPT"));
}

void TSelectLabel::selected() {
    const int row = grid_->currentIndex().row();
    const bool any = rows_ && rows_->rowCount() > 0;
    if (any && row >= 0)
        templates_.goToRecord(rows_->recnoAt(row));
    if (QPushButton* ok = okButton())
        ok->setEnabled(any);
    if (!any || row < 0) {
        sizes_->clear();
        return;
    }
    auto value = [this](const char* field) { return templates_.text(QLatin1String(field)).trimmed(); };
    sizes_->setText(QStringLiteral("Label Height: %1\nLabel Width: %2\n# Across: %3\n# Down: %4\n"
                                   "Paper Width: %5\nPaper Height: %6")
                        .arg(value("LBLHEIGHT"), value("LBLWIDTH"), value("NBRACROSS"), value("NBRDOWN"),
                             value("SHEETWIDTH"), value("SHEETDEPTH")));
}

LabelDefinition TSelectLabel::chosen() const {
    LabelDefinition d = definition_;
    takeTemplate(d, templates_);
    return d;
}

}  // namespace qorvel::labels
