#include "reports/report_designer.h"

#include "data/dataset.h"
#include "data/dialog_service.h"
#include "layout/design_tool_bar.h"
#include "layout/graphic_control.h"
#include "layout/selection_frame.h"
#include "reports/band_sizer.h"
#include "reports/h_ruler.h"
#include "reports/report_buttons.h"
#include "reports/report_properties.h"
#include "ui/help_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace qorvel::reports {

namespace {

constexpr Band kBands[] = {Band::Header, Band::Detail, Band::Memo, Band::Footer};
const char* const kBandNames[] = {"Header", "Detail", "Memo", "Footer"};

struct ToolInfo {
    const char* name;
    const char* caption;
    layout::DesignIcon icon;
    TRPanelState state;
    const char* whatsThis;
};
const ToolInfo kTools[] = {
    {"Select", "Selection tool", layout::DesignIcon::Pointer, psPointing,
     "Selects, moves and sizes the elements of the bands; right-click an element for its commands."},
    {"Text", "Text tool", layout::DesignIcon::Text, psLabel, "Drag on a band to place a text."},
    {"Line", "Line Tool", layout::DesignIcon::Line, psLine, "Drag on a band to draw a line."},
    {"ClipArt", "Clip Art Tool", layout::DesignIcon::ClipArt, psImage,
     "Drag on the header band to place a picture. Pictures go on the header band only."},
    {"DatabaseField", "Database Field tool", layout::DesignIcon::DatabaseField, psDataLabel,
     "Drag on the detail band to place a field of the record. Fields go on the detail band only."},
    {"DateTime", "Date Time Tool", layout::DesignIcon::DateTime, psDateTime,
     "Drag on the header band to place the date and time of printing."},
    {"PageNumber", "Page Number Tool", layout::DesignIcon::PageNumber, psPageNumber,
     "Drag on the header band to place the page number."},
    {"Symbol", "Symbol tool", layout::DesignIcon::Symbol, psSymbolLabel, "Drag on a band to place a symbol."},
    {"Rectangle", "Rectangle tool", layout::DesignIcon::Rectangle, psRectangle, "Drag on a band to draw a rectangle."},
    {"Ellipse", "Ellipse tool", layout::DesignIcon::Ellipse, psEllipse, "Drag on a band to draw an ellipse."},
    {"RoundRectangle", "Round Rectangle tool", layout::DesignIcon::RoundRectangle, psRoundRectangle,
     "Drag on a band to draw a rectangle with rounded corners."},
};

// Which band a tool's element may go on; every band for the others.
std::optional<TRPanelKind> onlyBandOf(TRPanelState tool) {
    switch (tool) {
    case psImage:
    case psDateTime:
    case psPageNumber: return rpkHeader;
    case psDataLabel: return rpkDetail;
    default: return std::nullopt;
    }
}

layout::ElementFont elementFont(const QString& name, int size, bool bold, bool italic) {
    layout::ElementFont f(name, size);
    layout::TFontStyles style;
    if (bold)
        style |= layout::fsBold;
    if (italic)
        style |= layout::fsItalic;
    f.setStyle(style);
    return f;
}

QFont qFont(const QString& name, int size, bool bold, bool italic) {
    QFont f(name, size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

Qt::Alignment memoAlignment(int alignment) {
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

TReportDesigner::TReportDesigner(Dataset& table, QWidget* parent)
    : QDialog(parent), table_(table), records_(table) {
    setWindowTitle(QStringLiteral("Report Designer"));

    auto* descriptionCaption = new QLabel(QStringLiteral("Description"), this);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("Description"));
    description_->setMaxLength(60);
    description_->setWhatsThis(QStringLiteral("The report's name in the list of reports (up to 60 characters)."));
    descriptionCaption->setBuddy(description_);
    layoutCaption_ = new QLabel(kLetterPortrait, this);
    layoutCaption_->setObjectName(QStringLiteral("LayoutCaption"));
    layoutCaption_->setWhatsThis(QStringLiteral("The paper and orientation the report prints on."));
    auto* changeLayout = designerButton(this, "ChangeLayout", QStringLiteral("Change Layout"),
                                        QStringLiteral("Sets the paper, orientation and margins, and the lines and "
                                                       "shading of each band."));
    defaultFont_ = designerButton(this, "DefaultFont", QString(),
                                  QStringLiteral("The font new texts and fields get. Click to choose another."));
    connect(changeLayout, &QPushButton::clicked, this, &TReportDesigner::ChangeLayoutClick);
    connect(defaultFont_, &QPushButton::clicked, this, &TReportDesigner::DefaultFontClick);

    // Save is not the default button: Enter in the description must not end the design.
    auto* save = designerButton(this, "Save", QStringLiteral("Save"),
                                QStringLiteral("Keeps the report as designed and closes the designer."));
    auto* cancel = designerButton(this, "Cancel", QStringLiteral("Cancel"),
                                  QStringLiteral("Closes the designer and leaves the report as it was."));
    auto* help = designerButton(this, "Help", QStringLiteral("Help"), QStringLiteral("Explains this window."));
    connect(save, &QPushButton::clicked, this, &TReportDesigner::SaveButtonClick);
    connect(cancel, &QPushButton::clicked, this, &TReportDesigner::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    auto* top = new QHBoxLayout;
    top->addWidget(descriptionCaption);
    top->addWidget(description_, 1);
    top->addWidget(layoutCaption_);
    top->addWidget(changeLayout);
    top->addWidget(defaultFont_);

    toolBar_ = buildToolBar();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(buildPage());
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setWhatsThis(QStringLiteral("The page: the ruler, then each band with its strip above (tick it to print "
                                         "the band) and its sizer below (drag it to size the band)."));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    for (QPushButton* b : {save, cancel, help})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(toolBar_);
    layout->addWidget(scroll_, 1);
    layout->addLayout(bottom);
    resize(800, 680);

    band(Band::Detail).Records = &records_;
    for (TReportPanel* b : bands_) {
        connect(b, &TReportPanel::DroppedObjectEvent, this, [this] { SelectTool(psPointing); });
        connect(b, &TReportPanel::ControlMouseDownEvent, this, [this, b] { bandMouseDown(b); });
        connect(b, &TReportPanel::LabelChangedEvent, this, [this] { edited_ = true; });
    }
    connect(&table_, &Dataset::recordChanged, this, [this] {
        band(Band::Detail).DataChanged();
        showMemo();
    });
    showDefaultFont();
}

TReportDesigner::~TReportDesigner() {
    // The bands go first: their elements name the window as their owner.
    for (TReportPanel*& b : bands_) {
        b->Records = nullptr;
        delete b;
        b = nullptr;
    }
}

TReportPanel& TReportDesigner::band(Band b) const {
    return *bands_[b == Band::Header ? 0 : b == Band::Detail ? 1 : 2];
}

QString TReportDesigner::description() const { return description_->text(); }
void TReportDesigner::setDescription(const QString& text) { description_->setText(text); }
QString TReportDesigner::layoutCaption() const { return layoutCaption_->text(); }
void TReportDesigner::setLayoutCaption(const QString& caption) { layoutCaption_->setText(caption); }

QWidget* TReportDesigner::buildToolBar() {
    auto* bar = new layout::DesignToolBar(this);
    toolBar_ = bar;
    bar->setObjectName(QStringLiteral("ToolBar"));
    for (const ToolInfo& t : kTools)
        bar->addTool({QLatin1String(t.name), QLatin1String(t.caption), t.icon, QLatin1String(t.whatsThis), {}, t.state});
    connect(bar, &layout::DesignToolBar::toolChosen, this, [this](int state) { SelectTool(TRPanelState(state)); });
    bar->addSeparator();
    bar->addToggle({QStringLiteral("ShowGrid"), QStringLiteral("Show grid"), layout::DesignIcon::ShowGrid,
                    QStringLiteral("Shows a grid of dots on the bands."), {}});
    bar->addToggle({QStringLiteral("SnapToGrid"), QStringLiteral("Snap to Grid"), layout::DesignIcon::SnapToGrid,
                    QStringLiteral("Elements moved or sized on the bands keep to the grid."), {}});
    bar->addToggle({QStringLiteral("ShowFieldNames"), QStringLiteral("Toggle display of field names or field values"),
                    layout::DesignIcon::FieldNames,
                    QStringLiteral("Shows the detail band's fields by name instead of with the current record's "
                                   "values."),
                    {}});
    connect(bar, &layout::DesignToolBar::toggled, this, [this](const QString& name, bool on) {
        if (name == QLatin1String("ShowFieldNames")) {
            band(Band::Detail).SetDisplayDataValues(!on);
            band(Band::Detail).DataChanged();
            return;
        }
        for (TReportPanel* b : bands_)
            name == QLatin1String("ShowGrid") ? b->SetShowGrid(on) : b->SetSnapToGrid(on);
    });
    bar->addSeparator();
    const struct {
        const char* name;
        const char* caption;
        QStyle::StandardPixmap icon;
        const char* whatsThis;
    } moves[] = {{"First", "First record", QStyle::SP_MediaSkipBackward,
                  "Shows the first record's values in the detail band and its memo in the memo band."},
                 {"Prior", "Previous record", QStyle::SP_MediaSeekBackward,
                  "Shows the previous record's values in the detail band and its memo in the memo band."},
                 {"Next", "Next record", QStyle::SP_MediaSeekForward,
                  "Shows the next record's values in the detail band and its memo in the memo band."},
                 {"Last", "Last record", QStyle::SP_MediaSkipForward,
                  "Shows the last record's values in the detail band and its memo in the memo band."}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = bar->addAction(style()->standardIcon(moves[i].icon), QLatin1String(moves[i].caption));
        a->setObjectName(QLatin1String(moves[i].name));
        a->setWhatsThis(QLatin1String(moves[i].whatsThis));
        if (QWidget* w = bar->widgetForAction(a))
            w->setWhatsThis(a->whatsThis());
        connect(a, &QAction::triggered, this, [this, i] { MoveRecord(i); });
    }
    // The button that shows the tools a narrow window has no room for.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setWhatsThis(QStringLiteral("Shows the tools there is no room for."));
    return bar;
}

QAction* TReportDesigner::tool(const char* name) const {
    return static_cast<layout::DesignToolBar*>(toolBar_)->action(QLatin1String(name));
}

QWidget* TReportDesigner::captionStrip(Band b) {
    auto* strip = new QFrame(page_);
    strip->setObjectName(QLatin1String(kBandNames[size_t(b)]) + QStringLiteral("Caption"));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(pal);
    auto* box = new QCheckBox(QLatin1String(kBandNames[size_t(b)]), strip);
    box->setObjectName(QLatin1String(kBandNames[size_t(b)]));
    box->setWhatsThis(b == Band::Memo ? QStringLiteral("Prints each record's memo below its detail band, in the memo "
                                                       "font and alignment set under Properties.")
                                      : QStringLiteral("Prints the %1 band. A band left out takes no room.")
                                            .arg(QString::fromLatin1(kBandNames[size_t(b)]).toLower()));
    useBoxes_[size_t(b)] = box;
    connect(box, &QCheckBox::toggled, this, [this, b](bool on) { UseBoxClick(b, on); });
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(box);
    if (b == Band::Memo) {
        memoProperties_ = new QToolButton(strip);
        memoProperties_->setObjectName(QStringLiteral("Properties"));
        memoProperties_->setText(QStringLiteral("Properties"));
        memoProperties_->setPopupMode(QToolButton::InstantPopup);
        memoProperties_->setWhatsThis(QStringLiteral("The memo band's font and alignment."));
        memoMenu_ = new QMenu(memoProperties_);
        QAction* font = memoMenu_->addAction(QStringLiteral("Font"));
        font->setObjectName(QStringLiteral("MemoFont"));
        connect(font, &QAction::triggered, this, &TReportDesigner::MemoFontClick);
        const struct {
            const char* text;
            int alignment;
        } items[] = {{"Left Aligned", 0}, {"Centered", 2}, {"Right Aligned", 1}};
        for (size_t i = 0; i < alignments_.size(); ++i) {
            QAction* a = memoMenu_->addAction(QLatin1String(items[i].text));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, al = items[i].alignment] { SetMemoAlignment(al); });
            alignments_[i] = a;
        }
        memoProperties_->setMenu(memoMenu_);
        layout->addWidget(memoProperties_);
    }
    layout->addStretch();
    return strip;
}

QWidget* TReportDesigner::buildPage() {
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("PagePanel"));
    page_->setAutoFillBackground(true);
    QPalette pal = page_->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    page_->setPalette(pal);
    ruler_ = new THRuler(page_);
    ruler_->setObjectName(QStringLiteral("Ruler"));
    ruler_->SetColor(QColor(192, 192, 192));
    ruler_->resize(ruler_->width(), kRulerHeight);
    ruler_->SetAlignHRuler(THRuler::AlignTop);
    ruler_->setWhatsThis(QStringLiteral("Inches across the page, counted from its left edge."));
    const TRPanelKind kinds[] = {rpkHeader, rpkDetail, rpkFooter};
    const char* const kBandHelp[] = {
        "The header band, printed at the top of every page: titles, a picture, the date and the page number. Pick a "
        "tool and drag on the band to place an element; right-click an element for its commands.",
        "The detail band, printed once for every record: the record's fields and any text, lines and shapes around "
        "them. Pick a tool and drag on the band to place an element; right-click an element for its commands.",
        "The footer band, printed at the bottom of every page. Pick a tool and drag on the band to place an element; "
        "right-click an element for its commands."};
    for (Band b : kBands) {
        captions_[size_t(b)] = captionStrip(b);
        if (b == Band::Memo) {
            memo_ = new QTextEdit(page_);
            memo_->setObjectName(QStringLiteral("MemoDisplay"));
            memo_->setReadOnly(true);
            memo_->setWhatsThis(QStringLiteral("The current record's memo, as the memo band prints it."));
        } else {
            const size_t i = b == Band::Header ? 0 : b == Band::Detail ? 1 : 2;
            auto* surface = new TReportPanel(kinds[i], page_);
            surface->setObjectName(QLatin1String(kBandNames[size_t(b)]) + QStringLiteral("Band"));
            surface->SetOwner(this);
            surface->SetShape(layout::lsRectangle);
            surface->setWhatsThis(QLatin1String(kBandHelp[i]));
            bands_[i] = surface;
        }
        auto* sizer = new TBandSizer(page_);
        sizer->setObjectName(QLatin1String(kBandNames[size_t(b)]) + QStringLiteral("Sizer"));
        sizers_[size_t(b)] = sizer;
        if (b != Band::Memo) {
            connect(sizer, &TBandSizer::pressed, this, [this, b](int y) { SizerMouseDown(b, y); });
            connect(sizer, &TBandSizer::moved, this, &TReportDesigner::SizerMouseMove);
            connect(sizer, &TBandSizer::released, this, &TReportDesigner::SizerMouseUp);
        }
    }
    return page_;
}

void TReportDesigner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

void TReportDesigner::FormActivate() {
    activated_ = true;
    arranging_ = true;
    for (Band b : kBands)
        useBoxes_[size_t(b)]->setChecked(bandUsed(settings_, b));
    arranging_ = false;
    for (TReportPanel* b : bands_)
        b->DataChanged();
    ArrangeBands();
    showDefaultFont();
    showMemo();
    openedSettings_ = settings_;
    openedDescription_ = description_->text();
    edited_ = false;
}

void TReportDesigner::ArrangeBands() {
    places_ = reports::ArrangeBands(settings_, drag_.on);
    const int w = places_.width;
    page_->resize(w, places_.pageHeight);
    ruler_->SetStartInch(places_.rulerStartInch);
    for (Band b : kBands) {
        const BandPlaces::Place& p = places_[b];
        captions_[size_t(b)]->setGeometry(0, p.captionTop, w, kCaptionHeight);
        QWidget* shown = b == Band::Memo ? static_cast<QWidget*>(memo_) : &band(b);
        shown->setGeometry(0, p.top, w, p.height);
        shown->setVisible(p.height > 0);
        sizers_[size_t(b)]->setGeometry(0, p.sizerTop, w, kSizerHeight);
        sizers_[size_t(b)]->setEnabled(b != Band::Memo && bandUsed(settings_, b));
    }
    memoProperties_->setVisible(settings_.useMemo);
    // The memo display, the memo menu and the new texts follow the settings.
    memo_->setFont(qFont(settings_.memoFontName, settings_.memoFontSize, settings_.memoBold, settings_.memoItalic));
    QTextOption option = memo_->document()->defaultTextOption();
    option.setAlignment(memoAlignment(settings_.memoAlignment));
    memo_->document()->setDefaultTextOption(option);
    showMemo();
    alignments_[0]->setChecked(settings_.memoAlignment == 0);
    alignments_[1]->setChecked(settings_.memoAlignment == 2);
    alignments_[2]->setChecked(settings_.memoAlignment == 1);
    const layout::ElementFont font =
        elementFont(settings_.defaultFontName, settings_.defaultFontSize, settings_.defaultBold, settings_.defaultItalic);
    for (TReportPanel* b : bands_)
        b->Font = font;
}

void TReportDesigner::showMemo() {
    const QString text = table_.isOpen() && table_.recNo() != 0 ? table_.memo(QStringLiteral("MEMO")) : QString();
    if (memo_->toPlainText() != text)
        memo_->setPlainText(text);
}

QString TReportDesigner::DefaultFontCaption(const ReportSettings& s) {
    return QStringLiteral("Default Font: ") + s.defaultFontName + QStringLiteral(", ") +
           QString::number(s.defaultFontSize) + QStringLiteral(" pt ") + (s.defaultBold ? QStringLiteral(", bold") : QString()) +
           (s.defaultItalic ? QStringLiteral(", italic") : QString());
}

void TReportDesigner::showDefaultFont() { defaultFont_->setText(DefaultFontCaption(settings_)); }

void TReportDesigner::SelectTool(TRPanelState tool) {
    tool_ = tool;
    const std::optional<TRPanelKind> only = onlyBandOf(tool);
    for (TReportPanel* b : bands_) {
        b->SetPanelState(tool);
        b->SetAcceptsNewElements(!only || *only == b->PAnelKind());
    }
    static_cast<layout::DesignToolBar*>(toolBar_)->setTool(tool);
}

void TReportDesigner::bandMouseDown(TReportPanel* clicked) {
    for (TReportPanel* b : bands_)
        if (b != clicked)
            b->Frame()->ClearSelection();
}

void TReportDesigner::DefaultFontClick() {
    const std::optional<QFont> chosen = dialogs().chooseFont(
        qFont(settings_.defaultFontName, settings_.defaultFontSize, settings_.defaultBold, settings_.defaultItalic));
    if (!chosen)
        return;
    const layout::ElementFont f = layout::ElementFont::fromQFont(*chosen, layout::kBlack);
    settings_.defaultFontName = f.name();
    settings_.defaultFontSize = f.size();
    settings_.defaultBold = f.bold();
    settings_.defaultItalic = f.italic();
    showDefaultFont();
    ArrangeBands();
}

void TReportDesigner::MemoFontClick() {
    const std::optional<QFont> chosen = dialogs().chooseFont(memo_->font());
    if (!chosen)
        return;
    memo_->setFont(*chosen);
    const layout::ElementFont f = layout::ElementFont::fromQFont(memo_->font(), layout::kBlack);
    settings_.memoFontName = f.name();
    settings_.memoFontSize = f.size();
    settings_.memoBold = f.bold();
    settings_.memoItalic = f.italic();
    ArrangeBands();
}

void TReportDesigner::SetMemoAlignment(int alignment) {
    settings_.memoAlignment = alignment;
    ArrangeBands();
}

void TReportDesigner::ChangeLayoutClick() {
    TReportProperties properties(settings_, this);
    if (!dialogs().showWindow(properties))
        return;
    settings_ = properties.settings();
    layoutCaption_->setText(properties.caption());
    ArrangeBands();
}

void TReportDesigner::MoveRecord(int which) {
    switch (which) {
    case 0: table_.first(); break;
    case 1: table_.prior(); break;
    case 2: table_.next(); break;
    default: table_.last(); break;
    }
    band(Band::Detail).DataChanged();
    showMemo();
}

void TReportDesigner::UseBoxClick(Band b, bool on) {
    if (arranging_)
        return;
    bandUsed(settings_, b) = on;
    ArrangeBands();
}

void TReportDesigner::SizerMouseDown(Band b, int globalY) {
    if (b == Band::Memo || !bandUsed(settings_, b))
        return;
    drag_ = {true, b, bandHeight(settings_, b), globalY};
}

void TReportDesigner::SizerMouseMove(int globalY) {
    if (!drag_.on)
        return;
    bandHeight(settings_, drag_.band) =
        DraggedBandHeight(settings_, drag_.band, drag_.startHeight, globalY - drag_.startY);
    ArrangeBands();
}

void TReportDesigner::SizerMouseUp() {
    if (!drag_.on)
        return;
    drag_.on = false;
    band(drag_.band).PullElementsInside();
    // A band dragged shut is no longer printed; its box brings it back.
    if (bandHeight(settings_, drag_.band) == 0) {
        bandUsed(settings_, drag_.band) = false;
        arranging_ = true;
        useBoxes_[size_t(drag_.band)]->setChecked(false);
        arranging_ = false;
    }
    ArrangeBands();
}

void TReportDesigner::SaveButtonClick() {
    const bool any = DropEmptyBands(settings_);
    arranging_ = true;
    for (Band b : kBands)
        useBoxes_[size_t(b)]->setChecked(bandUsed(settings_, b));
    arranging_ = false;
    ArrangeBands();
    if (!any) {
        dialogs().information(kNoBands);
        return;
    }
    for (Band b : {Band::Header, Band::Detail, Band::Footer}) {
        if (bandUsed(settings_, b))
            band(b).DropStrayElements();
        else
            band(b).ClearElements();
    }
    for (TReportPanel* b : bands_)
        b->PrepareAllForSave();
    if (Store) {
        if (const Status st = Store(); !st) {
            band(Band::Detail).DataChanged();
            dialogs().error(st.message());
            return;
        }
    }
    accept();
}

bool TReportDesigner::changed() const {
    return edited_ || !(settings_ == openedSettings_) || description_->text() != openedDescription_;
}

void TReportDesigner::reject() {
    if (activated_ && changed() &&
        !dialogs().question(QStringLiteral("Warning"), QStringLiteral("Drop the changes made to this report?"), false))
        return;
    QDialog::reject();
}

}  // namespace qorvel::reports
