#include "reports/report_properties.h"

#include "data/dialog_service.h"
#include "reports/report_buttons.h"
#include "reports/user_defined_report.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qorvel::reports {

namespace {

constexpr Band kBands[] = {Band::Header, Band::Detail, Band::Memo, Band::Footer};
const char* const kBandNames[] = {"Header", "Detail", "Memo", "Footer"};
// The preview shows 20 pixels to the inch: layout pixels divided by 96 × 0.05,
// truncated (in whole numbers, as 4.8 has no exact binary form).
int previewLength(int pixels) { return pixels * 20 / 96; }

void showSwatch(QPushButton* b, QRgb color) {
    QPixmap swatch(28, 12);
    swatch.fill(QColor(color));
    b->setIcon(QIcon(swatch));
    b->setIconSize(swatch.size());
}

}  // namespace

TReportProperties::TReportProperties(const ReportSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("Report Layout"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    tabs_->setUsesScrollButtons(false);
    tabs_->addTab(buildPageTab(), QStringLiteral("Page"));
    for (Band b : kBands)
        tabs_->addTab(buildBandTab(b), QLatin1String(kBandNames[size_t(b)]));
    tabs_->setWhatsThis(QStringLiteral("Page sets the paper and margins; each band's tab sets the lines around that "
                                       "band and its shading on paper."));
    preview_ = new LayoutPreview(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setWhatsThis(QStringLiteral("The page as it is laid out, with the printable area inside the margins and "
                                          "the bands as they are shaded and framed. Click a band to change it, or the "
                                          "page to change the paper."));
    connect(preview_, &LayoutPreview::bandClicked, this, [this](Band b) { tabs_->setCurrentIndex(int(b) + 1); });
    connect(preview_, &LayoutPreview::pageClicked, this, [this] { tabs_->setCurrentIndex(0); });

    auto* save = designerButton(this, "Save", QStringLiteral("Save"), QStringLiteral("Keeps this layout for the report."));
    save->setDefault(true);
    auto* cancel = designerButton(this, "Cancel", QStringLiteral("Cancel"), QStringLiteral("Closes the window and changes "
                                                                                  "nothing."));
    auto* defaults = designerButton(this, "Defaults", QStringLiteral("Defaults"),
                            QStringLiteral("Letter paper, portrait, half-inch margins, and no lines or shading on any "
                                           "band."));
    auto* help = designerButton(this, "Help", QStringLiteral("Help"), QStringLiteral("Explains this window."));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, &TReportProperties::DefaultsButtonClick);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    top->addWidget(preview_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeMouseHelpButton(this));
    buttons->addStretch();
    for (QPushButton* b : {save, cancel, defaults, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Activation: the controls from the settings, then the page change.
    showSettings();
    PageChange();
}

QWidget* TReportProperties::buildPageTab() {
    auto* page = new QWidget(this);
    auto radio = [page](const char* name, const QString& text, const QString& whatsThis) {
        auto* r = new QRadioButton(text, page);
        r->setObjectName(QLatin1String(name));
        r->setWhatsThis(whatsThis);
        return r;
    };
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), page);
    portrait_ = radio("Portrait", QStringLiteral("Portrait"), QStringLiteral("The page stands upright."));
    landscape_ = radio("Landscape", QStringLiteral("Landscape"), QStringLiteral("The page lies on its side."));
    auto* ol = new QVBoxLayout(orientation);
    ol->addWidget(portrait_);
    ol->addWidget(landscape_);
    auto* size = new QGroupBox(QStringLiteral("Size"), page);
    letter_ = radio("Letter", QStringLiteral("Letter"), QStringLiteral("Letter paper, 8.5 by 11 inches."));
    a4_ = radio("A4", QStringLiteral("A4"), QStringLiteral("A4 paper, 8.27 by 11.68 inches."));
    auto* sl = new QVBoxLayout(size);
    sl->addWidget(letter_);
    sl->addWidget(a4_);
    auto* margins = new QGroupBox(QStringLiteral("Margins (in inches)"), page);
    auto* ml = new QFormLayout(margins);
    const char* names[] = {"Left", "Top", "Right", "Bottom"};
    for (size_t i = 0; i < margins_.size(); ++i) {
        auto* box = new QDoubleSpinBox(margins);
        box->setObjectName(QLatin1String(names[i]) + QStringLiteral("Margin"));
        box->setDecimals(2);
        box->setRange(kMinMargin, kMaxMargin);
        box->setSingleStep(0.05);
        box->setWhatsThis(QStringLiteral("The %1 margin of the page, from %2 to %3 inches. The bands are as wide as "
                                         "the page between the left and right margins.")
                              .arg(QString::fromLatin1(names[i]).toLower())
                              .arg(kMinMargin, 0, 'f', 2)
                              .arg(kMaxMargin, 0, 'f', 2));
        ml->addRow(QLatin1String(names[i]), box);
        margins_[i] = box;
        connect(box, &QDoubleSpinBox::valueChanged, this, &TReportProperties::PageChange);
    }
    for (QRadioButton* r : {portrait_, landscape_, letter_, a4_})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                PageChange();
        });
    auto* layout = new QGridLayout(page);
    layout->addWidget(orientation, 0, 0);
    layout->addWidget(size, 1, 0);
    layout->addWidget(margins, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TReportProperties::buildBandTab(Band b) {
    const QString band = QString::fromLatin1(kBandNames[size_t(b)]);
    auto* page = new QWidget(this);
    BandControls& c = bands_[size_t(b)];
    auto* borders = new QGroupBox(QStringLiteral("Borders"), page);
    auto* bl = new QGridLayout(borders);
    const char* sides[] = {"Top", "Left", "Bottom", "Right"};
    for (size_t i = 0; i < c.borders.size(); ++i) {
        auto* box = new QCheckBox(QLatin1String(sides[i]), borders);
        box->setObjectName(band + QLatin1String(sides[i]));
        box->setWhatsThis(QStringLiteral("Draws a line along the %1 side of the %2 band's box on paper.")
                              .arg(QString::fromLatin1(sides[i]).toLower(), band.toLower()));
        bl->addWidget(box, int(i) / 2, int(i) % 2);
        c.borders[i] = box;
        connect(box, &QCheckBox::toggled, this, [this, b] { BandChange(b); });
    }
    c.lineWidth = new QSpinBox(page);
    c.lineWidth->setObjectName(band + QStringLiteral("LineWidth"));
    c.lineWidth->setRange(1, 3);
    c.lineWidth->setWhatsThis(QStringLiteral("How thick the border lines are, in hundredths of an inch."));
    c.shadePercent = new QSpinBox(page);
    c.shadePercent->setObjectName(band + QStringLiteral("ShadePercent"));
    c.shadePercent->setRange(0, 100);
    c.shadePercent->setSingleStep(20);
    c.shadePercent->setWhatsThis(QStringLiteral("How strongly the band's box is filled with the shade colour: 0 is "
                                                "no fill, 100 the colour itself."));
    c.shadeColor = designerButton(page, "", QStringLiteral("Shade Color..."),
                          QStringLiteral("Chooses the colour the band's box is shaded with."));
    c.shadeColor->setObjectName(band + QStringLiteral("ShadeColor"));
    connect(c.lineWidth, &QSpinBox::valueChanged, this, [this, b] { BandChange(b); });
    connect(c.shadePercent, &QSpinBox::valueChanged, this, [this, b] { BandChange(b); });
    connect(c.shadeColor, &QPushButton::clicked, this, [this, b] { ShadeColorClick(b); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Line Width"), c.lineWidth);
    form->addRow(QStringLiteral("Shade Percent"), c.shadePercent);
    form->addRow(QStringLiteral("Shade Color"), c.shadeColor);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(borders);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

PageChoice TReportProperties::page() const {
    PageChoice p;
    p.a4 = a4_->isChecked();
    p.landscape = landscape_->isChecked();
    for (size_t i = 0; i < margins_.size(); ++i)
        p.margins[i] = margins_[i]->value();
    return p;
}

void TReportProperties::showSettings() {
    showing_ = true;
    const PageChoice p = PageChoiceOf(settings_);
    (p.a4 ? a4_ : letter_)->setChecked(true);
    (p.landscape ? landscape_ : portrait_)->setChecked(true);
    for (size_t i = 0; i < margins_.size(); ++i)
        margins_[i]->setValue(p.margins[i]);
    for (Band b : kBands) {
        const BandDecoration& d = settings_.decoration(b);
        const BandControls& c = bands_[size_t(b)];
        const bool flags[] = {d.top, d.left, d.bottom, d.right};
        for (size_t i = 0; i < c.borders.size(); ++i)
            c.borders[i]->setChecked(flags[i]);
        c.lineWidth->setValue(d.lineWidth);
        c.shadePercent->setValue(d.shadePercent);
        showSwatch(c.shadeColor, d.shadeColor.toRgb());
    }
    showing_ = false;
}

void TReportProperties::PageChange() {
    if (showing_)
        return;
    ApplyPage(settings_, page());
    for (Band b : kBands)
        BandChange(b);
}

void TReportProperties::BandChange(Band b) {
    if (showing_)
        return;
    BandDecoration& d = settings_.decoration(b);
    const BandControls& c = bands_[size_t(b)];
    d.top = c.borders[0]->isChecked();
    d.left = c.borders[1]->isChecked();
    d.bottom = c.borders[2]->isChecked();
    d.right = c.borders[3]->isChecked();
    d.lineWidth = c.lineWidth->value();
    d.shadePercent = c.shadePercent->value();
    preview_->showLayout(settings_);
}

void TReportProperties::ShadeColorClick(Band b) {
    BandDecoration& d = settings_.decoration(b);
    const std::optional<QColor> chosen = dialogs().chooseColor(d.shadeColor.toQColor());
    if (!chosen)
        return;
    d.shadeColor = layout::ElementColor::fromQColor(*chosen);
    showSwatch(bands_[size_t(b)].shadeColor, d.shadeColor.toRgb());
    BandChange(b);
}

void TReportProperties::DefaultsButtonClick() {
    LayoutDefaults(settings_);
    showSettings();
    PageChange();
}

// --- Preview --------------------------------------------------------------------------------

LayoutPreview::LayoutPreview(QWidget* parent) : QWidget(parent) {
    // Room for the largest page, A4 landscape.
    setMinimumSize(previewLength(inchesToPixels(11.68)) + 9, previewLength(inchesToPixels(11.68)) + 9);
}

void LayoutPreview::showLayout(const ReportSettings& s) {
    settings_ = s;
    const QPoint origin(4, 4);
    page_ = QRect(origin, QSize(previewLength(s.pageWidth), previewLength(s.pageHeight)));
    const int left = previewLength(s.leftMargin) - 1, top = previewLength(s.topMargin) - 1;
    const int right = previewLength(s.pageWidth - s.rightMargin), bottom = previewLength(s.pageHeight - s.bottomMargin);
    printable_ = QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin);
    update();
}

QRect LayoutPreview::bandRect(Band b) const {
    const int h = std::max(8, printable_.height() / 6), gap = 2;
    const QRect inner = printable_.adjusted(2, 2, -2, -2);
    switch (b) {
    case Band::Header: return QRect(inner.left(), inner.top(), inner.width(), h);
    case Band::Detail: return QRect(inner.left(), inner.top() + h + gap, inner.width(), h);
    case Band::Memo: return QRect(inner.left(), inner.top() + 2 * (h + gap), inner.width(), h);
    case Band::Footer: break;
    }
    return QRect(inner.left(), inner.bottom() - h + 1, inner.width(), h);
}

void LayoutPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(page_.translated(3, 3), QColor(128, 128, 128));
    p.fillRect(page_, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(page_.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    p.drawRect(printable_.adjusted(0, 0, -1, -1));
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    for (Band b : kBands) {
        const QRect r = bandRect(b);
        const BandDecoration& d = settings_.decoration(b);
        p.fillRect(r, QColor(shadeColor(d.shadeColor, d.shadePercent)));
        p.setPen(QColor(96, 96, 96));
        p.drawText(r, Qt::AlignCenter, QLatin1String(kBandNames[size_t(b)]));
        p.setPen(QPen(Qt::black, d.lineWidth, Qt::SolidLine, Qt::FlatCap));
        const int in = d.lineWidth / 2;
        const QRect e = r.adjusted(in, in, -in - 1, -in - 1);
        if (d.top)
            p.drawLine(r.left(), e.top(), r.right(), e.top());
        if (d.bottom)
            p.drawLine(r.left(), e.bottom(), r.right(), e.bottom());
        if (d.left)
            p.drawLine(e.left(), r.top(), e.left(), r.bottom());
        if (d.right)
            p.drawLine(e.right(), r.top(), e.right(), r.bottom());
    }
}

void LayoutPreview::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    for (Band b : kBands)
        if (bandRect(b).contains(at)) {
            emit bandClicked(b);
            return;
        }
    if (page_.contains(at))
        emit pageClicked();
}

}  // namespace qorvel::reports
