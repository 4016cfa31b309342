#include "envelopes/envelope_design_screen.h"

#include "data/dataset.h"
#include "data/dialog_service.h"
#include "envelopes/choose_envelope_layout.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_tools.h"
#include "layout/graphic_control.h"
#include "layout/selection_frame.h"
#include "print/units.h"
#include "ui/help_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qorvel::envelopes {

using units::kLayoutPixelsPerInch;

namespace {

constexpr double kMinZoom = 0.5, kMaxZoom = 1.5, kZoomStep = 0.1;

QString inches(double v) { return QString::number(v, 'f', 2); }

}  // namespace

TEnvelopeDesignScreen::TEnvelopeDesignScreen(Dataset& addresses, QWidget* parent)
    : QDialog(parent), addresses_(addresses) {
    setObjectName(QStringLiteral("TEnvelopeDesignScreen"));
    setWindowTitle(QStringLiteral("Envelope Design Screen"));
    setSizeGripEnabled(true);
    resize(1040, 640);

    surface_ = new TEnvelopePanel;
    surface_->SetOwner(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("DesignArea"));
    scroll_->setWidget(surface_);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWhatsThis(QStringLiteral(
        "The envelope. Draw an element with a tool, click one to select it, drag it to move it; right-click for "
        "the commands of the envelope or of an element."));

    auto toggle = [this](const char* name, const QString& text, const QString& hint, const QString& help) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setWhatsThis(help);
        b->setCheckable(true);
        b->setAutoRaise(true);
        return b;
    };
    auto action = [this](const char* name, const QString& text, const QString& hint, const QString& help) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setWhatsThis(help);
        b->setAutoRaise(true);
        return b;
    };

    // The drawing tools: one button each, one of them down.
    auto* toolGroup = new QButtonGroup(this);
    auto* toolRow = new QHBoxLayout;
    for (const EnvelopeTool& t : envelopeTools()) {
        QToolButton* b = toggle(t.name, QLatin1String(t.hint), QLatin1String(t.hint),
                                t.state == layout::psPointing
                                    ? QStringLiteral("Selects, moves and sizes the elements of the envelope.")
                                    : QStringLiteral("%1: drag a rectangle on the envelope to place the element.")
                                          .arg(QLatin1String(t.hint)));
        toolGroup->addButton(b);
        tools_.insert(QLatin1String(t.name), b);
        toolRow->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, state = t.state] { surface_->SetPanelState(state); });
    }
    tools_.value(QStringLiteral("SelectionTool"))->setChecked(true);
    connect(surface_, &TEnvelopePanel::ToolFinished, this,
            [this] { tools_.value(QStringLiteral("SelectionTool"))->setChecked(true); });
    toolRow->addStretch();

    QToolButton* grid = toggle("ShowGrid", QStringLiteral("Grid"), QStringLiteral("Show grid"),
                               QStringLiteral("Shows a grid of dots on the envelope."));
    QToolButton* snap = toggle("SnapToGrid", QStringLiteral("Snap"), QStringLiteral("Snap to Grid"),
                               QStringLiteral("Moves and sizes elements in steps of the grid."));
    QToolButton* names = toggle("FieldNames", QStringLiteral("Names"),
                                QStringLiteral("Toggle display of field names or field values"),
                                QStringLiteral("While down, data elements show the names of their fields instead of "
                                               "the current record's values."));
    QToolButton* margins = toggle("PrinterMargins", QStringLiteral("Margins"),
                                  QStringLiteral("Show current printer 's \"unprintable' \rareas (shown as red dotted line)"),
                                  QStringLiteral("Shows the area the current printer can print on, as a red dotted "
                                                 "frame. Keep the elements inside it."));
    QToolButton* postal = toggle("Template", QStringLiteral("Template"), QStringLiteral("Show USPS Automation Template"),
                                 QStringLiteral("Shows where the post office's machines look for the return address, "
                                                "the mailing address, the facing mark (FIM) and the barcode."));
    QToolButton* size = action("ChangeSize", QStringLiteral("Change Size"), QStringLiteral("Change Size"),
                               QStringLiteral("Chooses another envelope size; elements off the new envelope are "
                                              "pulled back onto it."));
    QToolButton* font = action("DefaultFont", QStringLiteral("Font"), QStringLiteral("Default Font"),
                               QStringLiteral("The font new text elements start with."));
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        const char* hint;
        int step;
    } moves[] = {{"FirstRecord", Qt::UpArrow, "First record", -2},
                 {"PriorRecord", Qt::LeftArrow, "Previous record", -1},
                 {"NextRecord", Qt::RightArrow, "Next record", 1},
                 {"LastRecord", Qt::DownArrow, "Last record", 2}};
    auto* commands = new QHBoxLayout;
    for (QToolButton* b : {grid, snap, names, margins, postal})
        commands->addWidget(b);
    commands->addSpacing(12);
    for (const auto& m : moves) {
        QToolButton* b = action(m.name, QString(), QLatin1String(m.hint),
                                QStringLiteral("Shows the data elements with the values of the %1.")
                                    .arg(QString::fromLatin1(m.hint).toLower()));
        b->setArrowType(m.arrow);
        commands->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, step = m.step] { move(step); });
    }
    commands->addSpacing(12);
    commands->addWidget(size);
    commands->addWidget(font);
    fontCaption_ = new QLabel(this);
    fontCaption_->setObjectName(QStringLiteral("FontCaption"));
    commands->addWidget(fontCaption_);
    commands->addStretch();

    auto* descriptionCaption = new QLabel(QStringLiteral("&Description:"), this);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("Description"));
    description_->setMaxLength(EnvelopeDefinition::kDescriptionLength);
    description_->setWhatsThis(QStringLiteral("The name the envelope has in the list of envelope definitions."));
    descriptionCaption->setBuddy(description_);
    zoomBox_ = new QDoubleSpinBox(this);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    zoomBox_->setRange(kMinZoom, kMaxZoom);
    zoomBox_->setSingleStep(kZoomStep);
    zoomBox_->setDecimals(1);
    zoomBox_->setValue(1.0);
    zoomBox_->setWhatsThis(QStringLiteral("Shows the envelope larger or smaller (the + and - keys of the number pad "
                                          "do the same)."));
    zoomCaption_ = new QLabel(QStringLiteral("100%"), this);
    zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
    left_ = new QLabel(QStringLiteral("Left: "), this);
    left_->setObjectName(QStringLiteral("LeftCaption"));
    top_ = new QLabel(QStringLiteral("Top: "), this);
    top_->setObjectName(QStringLiteral("TopCaption"));
    for (QLabel* l : {left_, top_}) {
        l->setMinimumWidth(80);
        l->setWhatsThis(QStringLiteral("Where the mouse (or the selection) is on the envelope, in inches from its "
                                       "top-left corner."));
    }
    auto* info = new QHBoxLayout;
    info->addWidget(descriptionCaption);
    info->addWidget(description_, 1);
    info->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    info->addWidget(zoomBox_);
    info->addWidget(zoomCaption_);
    info->addSpacing(12);
    info->addWidget(left_);
    info->addWidget(top_);

    save_ = new QPushButton(QStringLiteral("&Save"), this);
    save_->setObjectName(QStringLiteral("Save"));
    save_->setWhatsThis(QStringLiteral("Keeps the design and closes the window."));
    save_->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setWhatsThis(QStringLiteral("Closes the window without keeping the changes."));
    cancel->setAutoDefault(false);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Help"));
    help->setWhatsThis(QStringLiteral("Explains this window."));
    help->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    for (QPushButton* b : {save_, cancel, help})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolRow);
    layout->addLayout(commands);
    layout->addLayout(info);
    layout->addWidget(scroll_, 1);
    layout->addLayout(bottom);

    connect(grid, &QToolButton::toggled, this, [this](bool on) { surface_->SetShowGrid(on); });
    connect(snap, &QToolButton::toggled, this, [this](bool on) { surface_->SetSnapToGrid(on); });
    connect(names, &QToolButton::toggled, this, [this](bool on) {
        surface_->SetDisplayDataValues(!on);
        surface_->DataChanged();
    });
    connect(margins, &QToolButton::toggled, surface_, &TEnvelopePanel::SetShowPrinterMargins);
    connect(postal, &QToolButton::toggled, surface_, &TEnvelopePanel::SetShowTemplate);
    connect(size, &QToolButton::clicked, this, &TEnvelopeDesignScreen::ChangeSizeClick);
    connect(font, &QToolButton::clicked, this, &TEnvelopeDesignScreen::DefaultFontClick);
    connect(zoomBox_, &QDoubleSpinBox::valueChanged, this, [this](double v) { setZoom(v); });
    connect(save_, &QPushButton::clicked, this, &TEnvelopeDesignScreen::SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(description_, &QLineEdit::textEdited, this, &TEnvelopeDesignScreen::changed);
    connect(surface_, &layout::TGBasePanel::LabelChangedEvent, this, &TEnvelopeDesignScreen::changed);
    qApp->installEventFilter(this);
    showFont();
}

void TEnvelopeDesignScreen::setDescription(const QString& d) {
    description_->setText(d.left(EnvelopeDefinition::kDescriptionLength));
}

QString TEnvelopeDesignScreen::description() const {
    return description_->text().left(EnvelopeDefinition::kDescriptionLength);
}

void TEnvelopeDesignScreen::setSizeCode(int code) { sizeCode_ = code; }

QAbstractButton* TEnvelopeDesignScreen::control(const QString& name) const { return findChild<QAbstractButton*>(name); }
QString TEnvelopeDesignScreen::leftCaption() const { return left_->text(); }
QString TEnvelopeDesignScreen::topCaption() const { return top_->text(); }
QString TEnvelopeDesignScreen::zoomCaption() const { return zoomCaption_->text(); }
QString TEnvelopeDesignScreen::fontCaption() const { return fontCaption_->text(); }
bool TEnvelopeDesignScreen::saveOffered() const { return save_->isVisible() || !save_->isHidden(); }

void TEnvelopeDesignScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TEnvelopeDesignScreen::FormActivate() {
    sizeSurface();
    save_->hide();
}

void TEnvelopeDesignScreen::sizeSurface() {
    const float zoom = surface_->Scale();
    surface_->SetZoom(1.0f);
    const QSizeF inches = envelopeInches(sizeCode_);
    const QSizeF known = inches.width() > 0 ? inches : QSizeF(9.5, 4.125);
    surface_->resize(units::roundHalfEven(kLayoutPixelsPerInch * known.width()),
                     units::roundHalfEven(kLayoutPixelsPerInch * known.height()));
    surface_->SetZoom(zoom);
}

void TEnvelopeDesignScreen::changed() { save_->show(); }

double TEnvelopeDesignScreen::zoom() const { return double(surface_->Scale()); }

void TEnvelopeDesignScreen::setZoom(double z) {
    z = std::round(std::clamp(z, kMinZoom, kMaxZoom) * 10) / 10;
    if (std::abs(z - zoom()) > 1e-6)
        surface_->SetZoom(float(z));
    zoomCaption_->setText(QStringLiteral("%1%").arg(std::lround(z * 100)));
    if (std::abs(zoomBox_->value() - z) > 1e-6) {
        const QSignalBlocker quiet(zoomBox_);
        zoomBox_->setValue(z);
    }
}

void TEnvelopeDesignScreen::ChangeSizeClick() {
    const std::optional<int> code = chooseEnvelopeSize(sizeCode_, this);
    if (!code)
        return;
    sizeCode_ = *code;
    sizeSurface();
    surface_->PullElementsInside();
    changed();
}

void TEnvelopeDesignScreen::SaveClick() {
    surface_->DropStrayElements();
    accept();
}

void TEnvelopeDesignScreen::DefaultFontClick() {
    const std::optional<QFont> chosen = dialogs().chooseFont(surface_->Font.toQFont(surface_->Font.size(), nullptr));
    if (!chosen)
        return;
    surface_->Font = layout::ElementFont::fromQFont(*chosen, surface_->Font.color());
    showFont();
}

void TEnvelopeDesignScreen::showFont() {
    const layout::ElementFont& f = surface_->Font;
    QString text = QStringLiteral("Default Font: %1, %2 pt ").arg(f.name()).arg(f.size());
    if (f.style() & layout::fsBold)
        text += QStringLiteral(", bold");
    if (f.style() & layout::fsItalic)
        text += QStringLiteral(", italic");
    fontCaption_->setText(text);
}

void TEnvelopeDesignScreen::move(int step) {
    switch (step) {
    case -2: addresses_.first(); break;
    case -1: addresses_.prior(); break;
    case 1: addresses_.next(); break;
    case 2: addresses_.last(); break;
    }
    surface_->DataChanged();
}

void TEnvelopeDesignScreen::showPosition(QPoint at) {
    const double perInch = kLayoutPixelsPerInch * zoom();
    left_->setText(QStringLiteral("Left: ") + inches(at.x() / perInch));
    top_->setText(QStringLiteral("Top: ") + inches(at.y() / perInch));
}

void TEnvelopeDesignScreen::showSelection() {
    if (surface_->Selection().isEmpty())
        return;
    showPosition(surface_->Frame()->ElementArea().topLeft());
}

void TEnvelopeDesignScreen::keyPressEvent(QKeyEvent* e) {
    if (description_->hasFocus()) {
        QDialog::keyPressEvent(e);
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Home: bar->setValue(bar->minimum()); return;
    case Qt::Key_End: bar->setValue(bar->maximum()); return;
    case Qt::Key_Plus:
        if (keypad) {
            setZoom(zoom() + kZoomStep);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (keypad) {
            setZoom(zoom() - kZoomStep);
            return;
        }
        break;
    case Qt::Key_Escape: QDialog::keyPressEvent(e); return;
    default: break;
    }
    if (!surface_->SurfaceKeyDown(e->key(), e->modifiers()))
        QDialog::keyPressEvent(e);
    showSelection();
}

bool TEnvelopeDesignScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == surface_ || surface_->isAncestorOf(w))) {
            if (!surface_->Selection().isEmpty())
                showSelection();
            else
                showPosition(w->mapTo(surface_, static_cast<QMouseEvent*>(event)->position().toPoint()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qorvel::envelopes
