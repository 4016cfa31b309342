#include "envelopes/envelope_design_screen.h"

#include "data/dataset.h"
#include "envelopes/choose_envelope_layout.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_tools.h"
#include "labels/label_design_texts.h"
#include "layout/dataset_record_source.h"
#include "layout/design_screen_keys.h"
#include "layout/design_screen_parts.h"
#include "layout/design_tool_bar.h"
#include "layout/selection_frame.h"
#include "layout/zoom_control.h"
#include "print/units.h"
#include "ui/command_button.h"
#include "ui/help_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvel::envelopes {

using layout::DesignButton;
using layout::DesignIcon;

namespace {

const QString kSettingsSection = QStringLiteral("Envelope");

const DesignButton kToggles[] = {
    {"ShowGrid", "Show grid", DesignIcon::ShowGrid, "Shows a grid of dots on the envelope to line elements up by.",
     QKeySequence(Qt::Key_G)},
    {"SnapToGrid", "Snap to Grid", DesignIcon::SnapToGrid, "Elements you move or resize jump to the grid's points.",
     QKeySequence(Qt::SHIFT | Qt::Key_G)},
    {"ShowFieldNamesButton", "Toggle display of field names or field values", DesignIcon::FieldNames,
     "Down: database elements show the names of their fields; up: the values of the current record.",
     QKeySequence(Qt::SHIFT | Qt::Key_F)},
    {"PrinterMarginsButton", "Show current printer 's \"unprintable' \rareas (shown as red dotted line)",
     DesignIcon::PrinterMargins,
     "Shows, as a red dotted frame, the part of the page the current printer can print on; keep the elements "
     "inside it. It does not print.",
     QKeySequence(Qt::SHIFT | Qt::Key_P)},
    {"TemplateButton", "Show USPS Automation Template", DesignIcon::PostalTemplate,
     "Shows in grey where the post office's machines look: the return address area, the address area, the FIM "
     "area at the top and the barcode clear zone at the bottom right. It does not print.",
     QKeySequence(Qt::SHIFT | Qt::Key_T)},
};

}  // namespace

TEnvelopeDesignScreen::TEnvelopeDesignScreen(Dataset* addresses, QWidget* parent)
    : QDialog(parent), addresses_(addresses) {
    setObjectName(QStringLiteral("TEnvelopeDesignScreen"));
    setWindowTitle(QStringLiteral("Envelope Design Screen"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setSizeGripEnabled(true);
    resize(1080, 620);

    // --- Top panel ---------------------------------------------------------------------
    auto* descriptionCaption = new QLabel(QStringLiteral("&Description:"), this);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("EnvelopeDescription"));
    description_->setMaxLength(labels::kDescriptionTyped);
    description_->setWhatsThis(QStringLiteral(
        "The name of this envelope definition in the Print Envelope list. The first 50 characters are kept."));
    descriptionCaption->setBuddy(description_);
    coordinateLeft_ = new QLabel(QStringLiteral("Left:"), this);
    coordinateLeft_->setObjectName(QStringLiteral("CoordinateLeft"));
    coordinateTop_ = new QLabel(QStringLiteral("Top:"), this);
    coordinateTop_->setObjectName(QStringLiteral("CoordinateTop"));
    for (QLabel* l : {coordinateLeft_, coordinateTop_}) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Left: 00.00")));
        l->setWhatsThis(QStringLiteral("Where the mouse pointer is on the envelope, in inches from its top-left "
                                       "corner; with elements selected, where the selection is."));
    }
    defaultFontButton_ = new QPushButton(this);
    defaultFontButton_->setObjectName(QStringLiteral("DefaultFontbutton"));
    defaultFontButton_->setAutoDefault(false);
    defaultFontButton_->setWhatsThis(
        QStringLiteral("The font new text and database elements start in; kept for the next envelope you design."));

    // --- Tool bar ------------------------------------------------------------------------
    tools_ = new layout::DesignToolBar(this);
    tools_->setObjectName(QStringLiteral("ToolBar"));
    for (const EnvelopeTool& tool : envelopeTools())
        tools_->addTool(tool.button);
    tools_->addSeparator();
    for (const DesignButton& toggle : kToggles)
        tools_->addToggle(toggle);
    tools_->addSeparator();
    zoom_ = new layout::ZoomControl(this);
    tools_->addWidget(zoom_);

    // --- Design area ------------------------------------------------------------------------
    design_ = new layout::DesignArea(this);
    QScrollArea* scrollBox = design_->scrollBox();
    scrollBox->setBackgroundRole(QPalette::Dark);
    scrollBox->setWhatsThis(QStringLiteral("The envelope, drawn at the zoom shown in the tool bar."));
    surface_ = new TEnvelopePanel(design_->paper());
    surface_->setObjectName(QStringLiteral("EnvelopePanel"));
    surface_->SetOwner(this);
    surface_->SetDrawOutline(true);
    surface_->SetGridSize(layout::gs4x4);
    surface_->SetDisplayDataValues(true);
    surface_->SetPanelState(layout::psPointing);
    surface_->setWhatsThis(QStringLiteral(
        "Your envelope. Pick a tool and drag a box on it to add an element; with the selection tool, click, drag "
        "and right-click elements to change them. Ctrl+C, Ctrl+X, Ctrl+V and Delete copy, cut, paste and delete."));
    if (addresses_) {
        records_ = std::make_unique<layout::DatasetRecordSource>(*addresses_);
        surface_->Records = records_.get();
    }
    design_->setSurface(surface_);
    design_->setReadouts(coordinateLeft_, coordinateTop_);

    // --- Bottom panel -----------------------------------------------------------------------
    save_ = commandButton(this, "SaveButton", QStringLiteral("&Save"),
                   QStringLiteral("Keeps the layout, the size and the description, and closes the window; elements "
                                  "lying off the envelope are left out. It shows once you have changed something."));
    save_->setDefault(true);
    cancel_ = commandButton(this, "CancelButton", QStringLiteral("Cancel"),
                     QStringLiteral("Closes the window and forgets every change made in it."));
    changeSize_ = commandButton(this, "ChangeSizeButton", QStringLiteral("Change Si&ze"),
                         QStringLiteral("Picks another envelope size; elements beyond the new edge are pulled inside."));
    help_ = commandButton(this, "HelpButton", QStringLiteral("Help"), QStringLiteral("Explains this window."));
    const auto moves = layout::makeRecordButtons(this, addresses_ != nullptr);
    void (TEnvelopeDesignScreen::*const clicks[])() = {
        &TEnvelopeDesignScreen::RecordFirstClick, &TEnvelopeDesignScreen::RecordPrevClick,
        &TEnvelopeDesignScreen::RecordNextClick, &TEnvelopeDesignScreen::RecordLastClick};
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    for (std::size_t i = 0; i < moves.size(); ++i) {
        connect(moves[i], &QPushButton::clicked, this, clicks[i]);
        bottom->addWidget(moves[i]);
    }
    bottom->addStretch();
    for (QPushButton* b : {changeSize_, save_, cancel_, help_})
        bottom->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(descriptionCaption);
    top->addWidget(description_, 1);
    top->addSpacing(12);
    top->addWidget(coordinateLeft_);
    top->addWidget(coordinateTop_);
    top->addWidget(defaultFontButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tools_);
    layout->addWidget(scrollBox, 1);
    layout->addLayout(bottom);

    defaultFont_ = layout::loadSurfaceFont(*surface_, kSettingsSection);
    defaultFontButton_->setText(defaultFont_.caption());
    save_->hide();

    connect(tools_, &layout::DesignToolBar::toolChosen, this, &TEnvelopeDesignScreen::toolChosen);
    connect(tools_, &layout::DesignToolBar::toggled, this, &TEnvelopeDesignScreen::toggled);
    connect(zoom_, &layout::ZoomControl::upClicked, this, &TEnvelopeDesignScreen::ZoomSpinnerUpClick);
    connect(zoom_, &layout::ZoomControl::downClicked, this, &TEnvelopeDesignScreen::ZoomSpinnerDownClick);
    connect(description_, &QLineEdit::textEdited, this, &TEnvelopeDesignScreen::SetsaveButtonVisible);
    connect(defaultFontButton_, &QPushButton::clicked, this, &TEnvelopeDesignScreen::DefaultFontbuttonClick);
    connect(save_, &QPushButton::clicked, this, &TEnvelopeDesignScreen::SaveButtonClick);
    connect(cancel_, &QPushButton::clicked, this, &TEnvelopeDesignScreen::CancelButtonClick);
    connect(changeSize_, &QPushButton::clicked, this, &TEnvelopeDesignScreen::ChangeSizeButtonClick);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(surface_, &TEnvelopePanel::ToolFinished, this, [this] { tools_->setTool(layout::psPointing); });
    connect(surface_, &layout::TGBasePanel::SurfaceMouseMoved, design_, &layout::DesignArea::showPointer);
    auto* keys = new layout::DesignScreenKeys(this, scrollBox, surface_, description_);
    connect(keys, &layout::DesignScreenKeys::zoomStep, this, &TEnvelopeDesignScreen::stepZoom);
}

TEnvelopeDesignScreen::~TEnvelopeDesignScreen() { surface_->Records = nullptr; }

void TEnvelopeDesignScreen::setDescription(const QString& d) {
    description_->setText(d.left(EnvelopeDefinition::kDescriptionLength));
}

QString TEnvelopeDesignScreen::description() const { return labels::cutDescription(description_->text()); }

void TEnvelopeDesignScreen::setSizeCode(int code) {
    sizeCode_ = code;
    if (activated_)
        sizeSurface();
}

QPushButton* TEnvelopeDesignScreen::button(const QString& name) const { return findChild<QPushButton*>(name); }
QString TEnvelopeDesignScreen::coordinateLeft() const { return coordinateLeft_->text(); }
QString TEnvelopeDesignScreen::coordinateTop() const { return coordinateTop_->text(); }
QString TEnvelopeDesignScreen::defaultFontCaption() const { return defaultFontButton_->text(); }
bool TEnvelopeDesignScreen::saveVisible() const { return !save_->isHidden(); }

// --- Activation -----------------------------------------------------------------------------

void TEnvelopeDesignScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    FormActivate();
}

void TEnvelopeDesignScreen::FormActivate() {
    sizeSurface();
    zoom_->setZoom(surface_->Scale());
    connect(surface_, &layout::TGBasePanel::LabelChangedEvent, this, [this] {
        SetsaveButtonVisible();
        design_->showSelection();
    });
    save_->hide();
    activating_ = false;
    surface_->setFocus();
    ready_ = true;
}

void TEnvelopeDesignScreen::sizeSurface() {
    // Measured from the size table at the current zoom, never from the last size, so
    // zooming through 50 % does not shrink the envelope for good.
    const QSizeF inches = envelopeInches(sizeCode_);
    const QSizeF known = inches.width() > 0 ? inches : QSizeF(9.5, 4.125);
    const double perInch = units::kLayoutPixelsPerInch * double(surface_->Scale());
    const QSize size(units::roundHalfEven(perInch * known.width()), units::roundHalfEven(perInch * known.height()));
    if (size != surface_->size())
        surface_->SetSurfaceSize(size);
    design_->fit();
}

void TEnvelopeDesignScreen::ChangeSizeButtonClick() {
    const std::optional<int> code = chooseEnvelopeSize(sizeCode_, this);
    if (!code)
        return;
    sizeCode_ = *code;
    sizeSurface();
    surface_->PullElementsInside();
    SetsaveButtonVisible();
}

void TEnvelopeDesignScreen::DefaultFontbuttonClick() {
    if (layout::chooseSurfaceFont(*surface_, defaultFont_, kSettingsSection))
        defaultFontButton_->setText(defaultFont_.caption());
}

// --- Changes, tools and toggles -------------------------------------------------------------

void TEnvelopeDesignScreen::SetsaveButtonVisible() {
    if (!activating_)
        save_->show();
}

void TEnvelopeDesignScreen::toolChosen(int state) { surface_->SetPanelState(static_cast<layout::TLPanelState>(state)); }

void TEnvelopeDesignScreen::toggled(const QString& name, bool on) {
    if (name == QLatin1String("ShowGrid")) {
        surface_->SetShowGrid(on);
    } else if (name == QLatin1String("SnapToGrid")) {
        surface_->SetSnapToGrid(on);
    } else if (name == QLatin1String("PrinterMarginsButton")) {
        surface_->SetShowPrinterMargins(on);
    } else if (name == QLatin1String("TemplateButton")) {
        surface_->SetShowTemplate(on);
    } else if (name == QLatin1String("ShowFieldNamesButton")) {
        surface_->SetDisplayDataValues(!on);
        surface_->DataChanged();
        surface_->update();
    }
}

// --- Records --------------------------------------------------------------------------------

void TEnvelopeDesignScreen::RecordFirstClick() {
    if (addresses_) {
        addresses_->first();
        moved();
    }
}

void TEnvelopeDesignScreen::RecordPrevClick() {
    if (addresses_) {
        addresses_->prior();
        moved();
    }
}

void TEnvelopeDesignScreen::RecordNextClick() {
    if (addresses_) {
        addresses_->next();
        moved();
    }
}

void TEnvelopeDesignScreen::RecordLastClick() {
    if (addresses_) {
        addresses_->last();
        moved();
    }
}

void TEnvelopeDesignScreen::moved() {
    surface_->DataChanged();
    surface_->update();
}

// --- Zoom and the design area ---------------------------------------------------------------

void TEnvelopeDesignScreen::ZoomSpinnerUpClick() { stepZoom(true); }
void TEnvelopeDesignScreen::ZoomSpinnerDownClick() { stepZoom(false); }

void TEnvelopeDesignScreen::stepZoom(bool in) {
    design_->stepZoom(in, zoom_, activating_, [this](float) { sizeSurface(); });
}

// --- Save and Cancel ------------------------------------------------------------------------

void TEnvelopeDesignScreen::SaveButtonClick() {
    surface_->DropStrayElements();
    accept();
}

void TEnvelopeDesignScreen::CancelButtonClick() { reject(); }

}  // namespace qorvel::envelopes
