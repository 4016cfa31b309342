#include "labels/label_design_screen.h"

#include "data/dataset.h"
#include "data/dialog_service.h"
#include "labels/choose_label_layout.h"
#include "labels/default_layout.h"
#include "labels/label_art.h"
#include "labels/label_design_texts.h"
#include "labels/label_edit.h"
#include "labels/select_label.h"
#include "layout/dataset_record_source.h"
#include "layout/design_screen_keys.h"
#include "layout/design_screen_parts.h"
#include "layout/design_tool_bar.h"
#include "layout/graphic_control.h"
#include "layout/imb_element.h"
#include "layout/label_panel.h"
#include "layout/postnet_element.h"
#include "layout/selection_frame.h"
#include "layout/zoom_control.h"
#include "print/units.h"
#include "ui/command_button.h"
#include "ui/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvel::labels {

using layout::DesignButton;
using layout::DesignIcon;

namespace {

const QString kSettingsSection = QStringLiteral("Label");

// The drawing tools in tool-bar order. Single keys pick them (they do nothing while
// the description is being typed); the pairs follow each other: T text and F field,
// M multi-line text and Shift+M memo field.
const DesignButton kTools[] = {
    {"Pointerbutton", "Selection tool", DesignIcon::Pointer,
     "Selection tool: click an element to select it, Shift+click to add or remove one, drag across the label "
     "to select all it touches. Drag a selection to move it, its handles to resize it; right-click for more.",
     QKeySequence(Qt::Key_S), layout::psPointing},
    {"DrawLabelButton", "Text tool", DesignIcon::Text,
     "Text tool: drag a box on the label for a line of text; you are asked for the text.", QKeySequence(Qt::Key_T),
     layout::psLabel},
    {"DrawMLTextButton", "Multi-line text tool", DesignIcon::MultiLineText,
     "Multi-line text tool: drag a box for several lines of text, typed in an editor.", QKeySequence(Qt::Key_M),
     layout::psMultiLineLabel},
    {"DrawCounterbutton", "Counter tool", DesignIcon::Counter,
     "Counter tool: a number that goes up from label to label (double-click it to set the start and step).",
     QKeySequence(Qt::Key_N), layout::psCounterLabel},
    {"DrawSymbolButton", "Symbol tool", DesignIcon::Symbol,
     "Symbol tool: a character of a symbol font, chosen from a table.", QKeySequence(Qt::Key_Y),
     layout::psSymbolLabel},
    {"DrawRectanglebutton", "Rectangle tool", DesignIcon::Rectangle, "Rectangle tool: drag to draw a rectangle.",
     QKeySequence(Qt::Key_R), layout::psRectangle},
    {"DrawEllipseButton", "Ellipse tool", DesignIcon::Ellipse, "Ellipse tool: drag to draw an ellipse or circle.",
     QKeySequence(Qt::Key_E), layout::psEllipse},
    {"DrawRoundrectbutton", "Round Rectangle tool", DesignIcon::RoundRectangle,
     "Round Rectangle tool: drag to draw a rectangle with rounded corners.", QKeySequence(Qt::Key_O),
     layout::psRoundRectangle},
    {"DrawLinebutton", "Line Tool", DesignIcon::Line,
     "Line tool: drag to draw a line (right-click it to make it horizontal or sloping).", QKeySequence(Qt::Key_L),
     layout::psLine},
    {"DrawImageButton", "Clip Art Tool", DesignIcon::ClipArt,
     "Clip Art tool: drag a box for a picture (a logo, a return-address graphic); double-click it to load one.",
     QKeySequence(Qt::Key_I), layout::psImage},
    {"DrawPostNetBarCodeButton", "Postnet Barcode tool", DesignIcon::PostNet,
     "Postnet Barcode tool: the ZIP code of each record as a POSTNET barcode. The label must be at least 2.85 "
     "inches wide.",
     QKeySequence(Qt::Key_B), layout::psPostNetBarCode},
    {"DrawIMBarCodeButton", "Intelligent Mail Barcode tool", DesignIcon::IntelligentMail,
     "Intelligent Mail Barcode tool: the mailer profile's tracking code with each label's own serial number and "
     "the record's ZIP code as routing code, in 65 bars about 3 inches long. The label must be at least 3 inches "
     "wide; double-click the barcode for its fields and routing code.",
     QKeySequence(Qt::SHIFT | Qt::Key_B), layout::psIMBarCode},
    {"DrawFieldButton", "Database Field tool", DesignIcon::DatabaseField,
     "Database Field tool: drag a box for one field of each record (a name, a city); you choose the field.",
     QKeySequence(Qt::Key_F), layout::psDataLabel},
    {"DrawMemoFieldButton", "Database Memo Field tool", DesignIcon::MemoField,
     "Database Memo Field tool: drag a box for the memo of each record, word-wrapped.",
     QKeySequence(Qt::SHIFT | Qt::Key_M), layout::psMultiLineDataLabel},
    {"DrawAddressButton", "Database Mailing Address tool", DesignIcon::MailingAddress,
     "Database Mailing Address tool: drag a box for the whole mailing address of each record, laid out as the "
     "post office wants it (double-click it to choose its lines).",
     QKeySequence(Qt::Key_A), layout::psAddressLabel},
};

const DesignButton kToggles[] = {
    {"ShowGrid", "Show grid", DesignIcon::ShowGrid, "Shows a grid of dots on the label to line elements up by.",
     QKeySequence(Qt::Key_G)},
    {"SnapToGrid", "Snap to Grid", DesignIcon::SnapToGrid,
     "Elements you move or resize jump to the grid's points.", QKeySequence(Qt::SHIFT | Qt::Key_G)},
    {"ShowArt", "Show art", DesignIcon::ShowArt,
     "Shows a picture of the label stock behind your layout in light grey (for stock the program has a picture "
     "of); it does not print.",
     QKeySequence(Qt::SHIFT | Qt::Key_A)},
    {"ShowFieldNamesButton", "Toggle display of field names or field values", DesignIcon::FieldNames,
     "Down: database elements show the names of their fields; up: the values of the current record.",
     QKeySequence(Qt::SHIFT | Qt::Key_F)},
};

}  // namespace

TLabelDesignScreen::TLabelDesignScreen(const LabelDefinition& definition, bool isNew, Dataset* addresses,
                                       QWidget* parent)
    : QDialog(parent), definition_(definition), isNew_(isNew), addresses_(addresses) {
    setObjectName(QStringLiteral("TLabelDesignScreen"));
    setWindowTitle(QStringLiteral("Label Design Screen"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setSizeGripEnabled(true);
    resize(860, 560);

    // --- Top panel ---------------------------------------------------------------------
    auto* layoutCaption = new QLabel(QStringLiteral("Layout:"), this);
    templateType_ = new QLabel(this);
    templateType_->setObjectName(QStringLiteral("TemplateType"));
    templateType_->setWhatsThis(QStringLiteral("The label stock this layout is for (Change Layout picks another)."));
    layoutCaption->setWhatsThis(templateType_->whatsThis());
    auto* descriptionCaption = new QLabel(QStringLiteral("&Description:"), this);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("LabelSetupDescription"));
    description_->setMaxLength(kDescriptionTyped);
    description_->setWhatsThis(QStringLiteral(
        "The name of this label definition in the Print Labels list. The first 50 characters are kept."));
    descriptionCaption->setBuddy(description_);
    coordinateLeft_ = new QLabel(QStringLiteral("Left:"), this);
    coordinateLeft_->setObjectName(QStringLiteral("CoordinateLeft"));
    coordinateTop_ = new QLabel(QStringLiteral("Top:"), this);
    coordinateTop_->setObjectName(QStringLiteral("CoordinateTop"));
    selectionSize_ = new QLabel(this);
    selectionSize_->setObjectName(QStringLiteral("SelectionSize"));
    for (QLabel* l : {coordinateLeft_, coordinateTop_, selectionSize_}) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(
            l == selectionSize_ ? QStringLiteral("Width: 00.00  Height: 00.00") : QStringLiteral("Left: 00.00")));
        l->setWhatsThis(QStringLiteral("Where the mouse pointer is on the label, in inches from its top-left "
                                       "corner; with elements selected, where the selection is and its size."));
    }
    defaultFontButton_ = new QPushButton(this);
    defaultFontButton_->setObjectName(QStringLiteral("DefaultFontbutton"));
    defaultFontButton_->setAutoDefault(false);
    defaultFontButton_->setWhatsThis(
        QStringLiteral("The font new text and database elements start in; kept for the next label you design."));

    // --- Tool bar ------------------------------------------------------------------------
    tools_ = new layout::DesignToolBar(this);
    tools_->setObjectName(QStringLiteral("ToolBar"));
    for (const DesignButton& tool : kTools)
        tools_->addTool(tool);
    tools_->addSeparator();
    for (const DesignButton& toggle : kToggles)
        tools_->addToggle(toggle);
    tools_->addSeparator();
    zoom_ = new layout::ZoomControl(this);
    tools_->addWidget(zoom_);

    // --- Design area ------------------------------------------------------------------------
    design_ = new layout::DesignArea(this);
    QScrollArea* scrollBox = design_->scrollBox();
    scrollBox->setBackgroundRole(QPalette::Base);
    QPalette white = scrollBox->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    scrollBox->setPalette(white);
    scrollBox->setWhatsThis(QStringLiteral("The label, drawn at the zoom shown in the tool bar."));
    design_->paper()->setAutoFillBackground(true);
    design_->paper()->setPalette(white);
    surface_ = new layout::TGLabelPanel(design_->paper());
    surface_->setObjectName(QStringLiteral("LabelPanel"));
    surface_->SetOwner(this);
    surface_->SetPointing(true);
    surface_->SetDrawOutline(true);
    surface_->SetPrinting(false);
    surface_->SetGridSize(layout::gs4x4);
    surface_->SetShowGrid(false);
    surface_->SetSnapToGrid(false);
    surface_->SetDisplayDataValues(true);
    surface_->SetPanelState(layout::psPointing);
    surface_->setWhatsThis(QStringLiteral(
        "Your label. Pick a tool and drag a box on it to add an element; with the selection tool, click, drag "
        "and right-click elements to change them. Ctrl+C, Ctrl+X, Ctrl+V and Delete copy, cut, paste and delete."));
    if (addresses_) {
        records_ = std::make_unique<layout::DatasetRecordSource>(*addresses_);
        surface_->Records = records_.get();
    }
    design_->setSurface(surface_);
    design_->setReadouts(coordinateLeft_, coordinateTop_, selectionSize_);
    design_->fit();

    // --- Bottom panel -----------------------------------------------------------------------
    auto button = [this](const char* name, const QString& text, const QString& help) {
        return commandButton(this, name, text, help);
    };
    save_ = button("SaveButton", QStringLiteral("&Save"),
                   QStringLiteral("Keeps the layout, the label stock and the description, and closes the window. "
                                  "It shows once you have changed something."));
    save_->setDefault(true);
    cancel_ = button("CancelButton", QStringLiteral("Cancel"),
                     QStringLiteral("Closes the window and forgets every change made in it."));
    changeLayout_ = button("ChangeLayoutButton", QStringLiteral("Change &Layout"),
                           QStringLiteral("Picks other label stock from the list of templates, or sizes typed "
                                          "by hand; elements beyond the new edge are pulled inside."));
    help_ = button("HelpButton", QStringLiteral("&Help"), QStringLiteral("Explains this window."));
    const auto moves = layout::makeRecordButtons(this, addresses_ != nullptr);
    first_ = moves[0];
    prior_ = moves[1];
    next_ = moves[2];
    last_ = moves[3];

    auto* top = new QHBoxLayout;
    top->addWidget(layoutCaption);
    top->addWidget(templateType_, 1);
    top->addWidget(descriptionCaption);
    top->addWidget(description_, 1);
    auto* readout = new QHBoxLayout;
    readout->addWidget(coordinateLeft_);
    readout->addWidget(coordinateTop_);
    readout->addWidget(selectionSize_);
    readout->addStretch();
    readout->addWidget(defaultFontButton_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    for (QPushButton* b : {first_, prior_, next_, last_})
        bottom->addWidget(b);
    bottom->addStretch();
    for (QPushButton* b : {changeLayout_, save_, cancel_, help_})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(readout);
    layout->addWidget(tools_);
    layout->addWidget(scrollBox, 1);
    layout->addLayout(bottom);

    // --- Creation -----------------------------------------------------------------------
    lastShape_.clear();
    LoadPref();
    SetDefaultFontCaption();
    description_->setText(definition_.description);
    save_->hide();

    connect(tools_, &layout::DesignToolBar::toolChosen, this, &TLabelDesignScreen::toolChosen);
    connect(tools_, &layout::DesignToolBar::toggled, this, &TLabelDesignScreen::toggled);
    connect(zoom_, &layout::ZoomControl::upClicked, this, &TLabelDesignScreen::ZoomSpinnerUpClick);
    connect(zoom_, &layout::ZoomControl::downClicked, this, &TLabelDesignScreen::ZoomSpinnerDownClick);
    connect(description_, &QLineEdit::textEdited, this, &TLabelDesignScreen::LabelSetupDescriptionChange);
    connect(defaultFontButton_, &QPushButton::clicked, this, &TLabelDesignScreen::DefaultFontbuttonClick);
    connect(save_, &QPushButton::clicked, this, &TLabelDesignScreen::SaveButtonClick);
    connect(cancel_, &QPushButton::clicked, this, &TLabelDesignScreen::CancelButtonClick);
    connect(changeLayout_, &QPushButton::clicked, this, &TLabelDesignScreen::ChangeLayoutButtonClick);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(first_, &QPushButton::clicked, this, &TLabelDesignScreen::RecordFirstClick);
    connect(prior_, &QPushButton::clicked, this, &TLabelDesignScreen::RecordPrevClick);
    connect(next_, &QPushButton::clicked, this, &TLabelDesignScreen::RecordNextClick);
    connect(last_, &QPushButton::clicked, this, &TLabelDesignScreen::RecordLastClick);
    connect(surface_, &layout::TGBasePanel::DroppedObjectEvent, this,
            &TLabelDesignScreen::LabelPanelDroppedObjectEvent);
    connect(surface_, &layout::TGBasePanel::SurfaceMouseMoved, design_, &layout::DesignArea::showPointer);
    // The window sees keys before the control that has the focus.
    auto* keys = new layout::DesignScreenKeys(this, scrollBox, surface_, description_);
    connect(keys, &layout::DesignScreenKeys::zoomStep, this, &TLabelDesignScreen::stepZoom);
}

TLabelDesignScreen::~TLabelDesignScreen() { surface_->Records = nullptr; }

QPushButton* TLabelDesignScreen::button(const QString& name) const { return findChild<QPushButton*>(name); }
QString TLabelDesignScreen::coordinateLeft() const { return coordinateLeft_->text(); }
QString TLabelDesignScreen::coordinateTop() const { return coordinateTop_->text(); }
QString TLabelDesignScreen::selectionSize() const { return selectionSize_->text(); }
QString TLabelDesignScreen::templateType() const { return templateType_->text(); }
QScrollArea* TLabelDesignScreen::designArea() const { return design_->scrollBox(); }
bool TLabelDesignScreen::saveVisible() const { return !save_->isHidden(); }

// --- Activation -----------------------------------------------------------------------------

void TLabelDesignScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // Once the window is on the screen, so the new-label message appears over it.
    QMetaObject::invokeMethod(this, &TLabelDesignScreen::FormActivate, Qt::QueuedConnection);
}

void TLabelDesignScreen::FormActivate() {
    QCoreApplication::processEvents();
    SetLabelSizeFromInches(definition_.shape, definition_.labelWidth, definition_.labelHeight);
    showTemplateType();
    surface_->show();
    SetArtButton();
    tools_->setOn(QStringLiteral("ShowArt"), tools_->action(QStringLiteral("ShowArt"))->isEnabled());
    DoDrawArt();
    connect(surface_, &layout::TGBasePanel::LabelChangedEvent, this, &TLabelDesignScreen::LabelPanelChangeEvent);
    save_->hide();
    activating_ = false;
    if (isNew_) {
        tools_->setTool(layout::psAddressLabel);
        surface_->SetPanelState(layout::psAddressLabel);
        (void)makeDefaultLayout(*surface_, definition_, false);
        tools_->setTool(layout::psPointing);
        surface_->SetPanelState(layout::psPointing);
        surface_->SelectAll();
        // A new definition exists only once it is saved: Save is there from the start.
        SetsaveButtonVisible();
        dialogs().information(kNewLabelMessage);
    }
    design_->showSelection();
    // Keys go to the label first (the keypad's zoom keys, Delete, the tools).
    surface_->setFocus();
    ready_ = true;
}

void TLabelDesignScreen::LoadPref() {
    defaultFont_ = layout::loadSurfaceFont(*surface_, kSettingsSection);
}

void TLabelDesignScreen::SetDefaultFontCaption() { defaultFontButton_->setText(defaultFont_.caption()); }

void TLabelDesignScreen::DefaultFontbuttonClick() {
    if (layout::chooseSurfaceFont(*surface_, defaultFont_, kSettingsSection))
        SetDefaultFontCaption();
}

// --- Size, layout and art -------------------------------------------------------------------

void TLabelDesignScreen::SetLabelSizeFromInches(const QString& shape, double width, double height) {
    const float zoom = surface_->Scale();
    if (zoom != 1.0f)
        surface_->SetZoom(1.0f);
    const QSize size(units::roundHalfEven(units::kLayoutPixelsPerInch * width),
                     units::roundHalfEven(units::kLayoutPixelsPerInch * height));
    if (size != surface_->size() || shape != lastShape_) {
        if (shape == QLatin1String("RR"))
            surface_->SetShape(layout::lsRoundRect);
        else if (shape == QLatin1String("SR"))
            surface_->SetShape(layout::lsRectangle);
        else if (shape == QLatin1String("EL"))
            surface_->SetShape(layout::lsEllipse);
        surface_->SetSurfaceSize(size);
        lastShape_ = shape;
    }
    if (zoom != 1.0f)
        surface_->SetZoom(zoom);
    design_->fit();
}

void TLabelDesignScreen::showTemplateType() { templateType_->setText(templateCaption(definition_)); }

void TLabelDesignScreen::ChangeLayoutButtonClick() {
    const bool artWasShown = tools_->isOn(QStringLiteral("ShowArt"));
    TChooseLabelLayout chooser(this);
    if (!dialogs().showWindow(chooser))
        return;
    const bool changed = chooser.choice() == TChooseLabelLayout::Choice::Manual ? GetUserDefinedLayout()
                                                                                : GetLayoutFromTemplate();
    if (!changed)
        return;
    surface_->PullElementsInside();
    SetArtButton();
    if (artWasShown && tools_->action(QStringLiteral("ShowArt"))->isEnabled()) {
        tools_->setOn(QStringLiteral("ShowArt"), true);
        DoDrawArt();
    }
    showTemplateType();
    design_->showSelection();
    // A barcode the new label is too narrow for goes, with a warning.
    for (const layout::TLPanelState kind : {layout::psPostNetBarCode, layout::psIMBarCode}) {
        const QString tooNarrow = barcodeTooNarrow(kind, definition_.labelWidth);
        if (tooNarrow.isEmpty())
            continue;
        const QMetaObject& barcode = kind == layout::psPostNetBarCode ? layout::TGPostNetBarCode::staticMetaObject
                                                                      : layout::TGIMBarCode::staticMetaObject;
        for (layout::TGGraphicControl* e : surface_->Elements()) {
            if (e->metaObject() != &barcode)
                continue;
            dialogs().information(QStringLiteral("Warning: ") + tooNarrow);
            surface_->Frame()->ClearSelection();
            surface_->ElementDelete(e);
            break;
        }
    }
}

bool TLabelDesignScreen::GetUserDefinedLayout() {
    TLabelEdit editor(LabelGeometry::of(definition_), this);
    editor.setWindowTitle(QStringLiteral("User Defined Label Layout"));
    if (!dialogs().showWindow(editor))
        return false;
    editor.geometry().applyTo(definition_);  // also clears the template, its gaps and its art
    SetLabelSizeFromInches(definition_.shape, definition_.labelWidth, definition_.labelHeight);
    tools_->setOn(QStringLiteral("ShowArt"), false);
    tools_->action(QStringLiteral("ShowArt"))->setEnabled(false);
    DoDrawArt();
    SetsaveButtonVisible();
    return true;
}

bool TLabelDesignScreen::GetLayoutFromTemplate() {
    TSelectLabel picker(definition_, this);
    if (!picker.opened() || !dialogs().showWindow(picker))
        return false;
    definition_ = picker.chosen();
    SetLabelSizeFromInches(definition_.shape, definition_.labelWidth, definition_.labelHeight);
    SetArtButton();
    tools_->setOn(QStringLiteral("ShowArt"), tools_->action(QStringLiteral("ShowArt"))->isEnabled());
    DoDrawArt();
    SetsaveButtonVisible();
    return true;
}

void TLabelDesignScreen::SetArtButton() {
    tools_->action(QStringLiteral("ShowArt"))->setEnabled(!definition_.art.trimmed().isEmpty());
}

void TLabelDesignScreen::DoDrawArt() {
    QImage art;
    if (tools_->isOn(QStringLiteral("ShowArt")) && !definition_.art.trimmed().isEmpty()) {
        const float zoom = surface_->Scale();
        art = labelArtImage(definition_.art, QSize(int(surface_->width() / zoom), int(surface_->height() / zoom)));
    }
    surface_->SetPicture(art);
    surface_->update();
}

void TLabelDesignScreen::ShowArtClick() { DoDrawArt(); }

// --- Changes, tools and toggles -------------------------------------------------------------

void TLabelDesignScreen::SetsaveButtonVisible() {
    if (!activating_)
        save_->show();
}

void TLabelDesignScreen::LabelPanelChangeEvent() {
    SetsaveButtonVisible();
    design_->showSelection();
}

void TLabelDesignScreen::LabelSetupDescriptionChange(const QString& text) {
    definition_.description = cutDescription(text);
    SetsaveButtonVisible();
}

void TLabelDesignScreen::toolChosen(int state) {
    const auto tool = static_cast<layout::TLPanelState>(state);
    if (const QString tooNarrow = barcodeTooNarrow(tool, definition_.labelWidth); !tooNarrow.isEmpty()) {
        dialogs().information(tooNarrow);
        tools_->setTool(layout::psPointing);
        surface_->SetPanelState(layout::psPointing);
        return;
    }
    surface_->SetPanelState(tool);
}

void TLabelDesignScreen::LabelPanelDroppedObjectEvent() {
    surface_->SetPanelState(layout::psPointing);
    tools_->setTool(layout::psPointing);
    design_->showSelection();
}

void TLabelDesignScreen::toggled(const QString& name, bool on) {
    if (name == QLatin1String("ShowGrid"))
        surface_->SetShowGrid(on);
    else if (name == QLatin1String("SnapToGrid"))
        surface_->SetSnapToGrid(on);
    else if (name == QLatin1String("ShowArt"))
        ShowArtClick();
    else if (name == QLatin1String("ShowFieldNamesButton"))
        ShowFieldNamesButtonClick();
}

void TLabelDesignScreen::ShowFieldNamesButtonClick() {
    surface_->SetDisplayDataValues(!tools_->isOn(QStringLiteral("ShowFieldNamesButton")));
    surface_->DataChanged();
    surface_->update();
}

// --- Records --------------------------------------------------------------------------------

void TLabelDesignScreen::RecordFirstClick() { moveRecord(&Dataset::first, true); }
void TLabelDesignScreen::RecordPrevClick() { moveRecord(&Dataset::prior, false); }
void TLabelDesignScreen::RecordNextClick() { moveRecord(&Dataset::next, false); }
void TLabelDesignScreen::RecordLastClick() { moveRecord(&Dataset::last, false); }

void TLabelDesignScreen::moveRecord(bool (Dataset::*move)(), bool first) {
    if (!addresses_)
        return;
    (addresses_->*move)();
    dbNavigatorClick(first);
}

void TLabelDesignScreen::dbNavigatorClick(bool first) {
    surface_->DataChanged();
    // Counters show the number the label at this position would get.
    if (first)
        surface_->RestartAll();
    else
        surface_->AdvanceAll();
    surface_->update();
}

// --- Zoom and the design area ---------------------------------------------------------------

void TLabelDesignScreen::ZoomSpinnerUpClick() { stepZoom(true); }
void TLabelDesignScreen::ZoomSpinnerDownClick() { stepZoom(false); }

void TLabelDesignScreen::stepZoom(bool in) {
    // The surface is sized from the label's inches, not from its last size: steps
    // through 50 % would otherwise shrink it for good, and Save would drop the
    // elements along the lost edge.
    design_->stepZoom(in, zoom_, activating_, [this](float zoom) {
        surface_->resize(units::roundHalfEven(units::kLayoutPixelsPerInch * definition_.labelWidth * zoom),
                         units::roundHalfEven(units::kLayoutPixelsPerInch * definition_.labelHeight * zoom));
    });
}

// --- Save and Cancel ------------------------------------------------------------------------

void TLabelDesignScreen::SaveButtonClick() {
    surface_->DropStrayElements();
    definition_.description = cutDescription(description_->text());
    accept();
}

void TLabelDesignScreen::CancelButtonClick() { reject(); }

}  // namespace qorvel::labels
