#include "text_effects_dialog.h"

#include "layout/color_list.h"
#include "layout/dialog_buttons.h"
#include "layout/plain_label.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qorvel::layout {

namespace {
QComboBox* depthList(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int d = 0; d <= 10; ++d)
        box->addItem(QString::number(d));
    return box;
}
}  // namespace

TTextEffectsDialog::TTextEffectsDialog(const TextEffects& effects, QWidget* parent) : QDialog(parent), start_(effects) {
    setObjectName(QStringLiteral("TextEffects"));
    setWindowTitle(QStringLiteral("Text 3D Effects"));

    auto* shadow = new QGroupBox(QStringLiteral("Shadow"), this);
    auto* shadowForm = new QFormLayout(shadow);
    shadowDirection_ = new QComboBox(shadow);
    shadowDirection_->addItems({QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                QStringLiteral("Lower Right"), QStringLiteral("Lower Left"), QStringLiteral("Down")});
    shadowDepth_ = depthList(shadow);
    shadowColor_ = new ColorList(shadow);
    shadowForm->addRow(QStringLiteral("Shadow Direction"), shadowDirection_);
    shadowForm->addRow(QStringLiteral("Shadow Depth"), shadowDepth_);
    shadowForm->addRow(QStringLiteral("Shadow Color"), shadowColor_);

    auto* highlight = new QGroupBox(QStringLiteral("Highlight"), this);
    auto* highlightForm = new QFormLayout(highlight);
    highlightDirection_ = new QComboBox(highlight);
    highlightDirection_->addItems({QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                   QStringLiteral("Upper Right"), QStringLiteral("Upper Left"), QStringLiteral("Up")});
    highlightDepth_ = depthList(highlight);
    highlightColor_ = new ColorList(highlight);
    highlightForm->addRow(QStringLiteral("Highlight Direction"), highlightDirection_);
    highlightForm->addRow(QStringLiteral("Highlight Depth"), highlightDepth_);
    highlightForm->addRow(QStringLiteral("Highlight Color"), highlightColor_);

    fontColor_ = new ColorList(this);
    auto* fontForm = new QFormLayout;
    fontForm->addRow(QStringLiteral("Font Color"), fontColor_);

    auto* sampleFrame = new QFrame(this);
    sampleFrame->setFrameShape(QFrame::StyledPanel);
    sampleFrame->setAutoFillBackground(true);
    QPalette pal = sampleFrame->palette();
    pal.setColor(QPalette::Window, Qt::white);
    sampleFrame->setPalette(pal);
    sampleFrame->setMinimumSize(260, 90);
    sample_ = new TGPLabel(sampleFrame);
    sample_->SetCaption(QStringLiteral("Sample"));
    sample_->setGeometry(10, 10, 240, 70);

    shadowDirection_->setCurrentIndex(effects.shadowDirection);
    shadowDepth_->setCurrentIndex(std::clamp(effects.shadowDepth, 0, 10));
    shadowColor_->setColor(effects.shadowColor);
    highlightDirection_->setCurrentIndex(effects.highlightDirection);
    highlightDepth_->setCurrentIndex(std::clamp(effects.highlightDepth, 0, 10));
    highlightColor_->setColor(effects.highlightColor);
    fontColor_->setColor(effects.font.color());

    shadowDirection_->setObjectName(QStringLiteral("ShadowDirection"));
    shadowDepth_->setObjectName(QStringLiteral("ShadowDepth"));
    shadowColor_->setObjectName(QStringLiteral("ShadowColor"));
    highlightDirection_->setObjectName(QStringLiteral("HighlightDirection"));
    highlightDepth_->setObjectName(QStringLiteral("HighlightDepth"));
    highlightColor_->setObjectName(QStringLiteral("HighlightColor"));
    fontColor_->setObjectName(QStringLiteral("FontColor"));
    shadowDirection_->setWhatsThis(QStringLiteral("Where the shadow copy of the text lies."));
    shadowDepth_->setWhatsThis(QStringLiteral("How many pixels the shadow lies from the text; 0 prints no shadow."));
    shadowColor_->setWhatsThis(QStringLiteral("The colour of the shadow."));
    highlightDirection_->setWhatsThis(QStringLiteral("Where the highlight copy of the text lies."));
    highlightDepth_->setWhatsThis(QStringLiteral("How many pixels the highlight lies from the text; 0 prints none."));
    highlightColor_->setWhatsThis(QStringLiteral("The colour of the highlight."));
    fontColor_->setWhatsThis(QStringLiteral("The colour of the text itself."));
    sampleFrame->setWhatsThis(QStringLiteral("How the text looks with these settings."));

    for (QComboBox* box : {static_cast<QComboBox*>(shadowDirection_), shadowDepth_,
                           static_cast<QComboBox*>(shadowColor_), highlightDirection_, highlightDepth_,
                           static_cast<QComboBox*>(highlightColor_), static_cast<QComboBox*>(fontColor_)})
        connect(box, &QComboBox::currentIndexChanged, this, &TTextEffectsDialog::updateSample);

    auto* groups = new QHBoxLayout;
    groups->addWidget(shadow);
    groups->addWidget(highlight);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(fontForm);
    layout->addWidget(sampleFrame);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
    updateSample();
}

TextEffects TTextEffectsDialog::effects() const {
    TextEffects e = start_;
    e.shadowDirection = TShadowDirection(shadowDirection_->currentIndex());
    e.shadowDepth = shadowDepth_->currentIndex();
    e.shadowColor = shadowColor_->color();
    e.highlightDirection = THighlightDirection(highlightDirection_->currentIndex());
    e.highlightDepth = highlightDepth_->currentIndex();
    e.highlightColor = highlightColor_->color();
    e.font.setColor(fontColor_->color());
    return e;
}

void TTextEffectsDialog::updateSample() {
    sample_->SetEffects(effects());
    sample_->setGeometry(10, 10, 240, 70);
    sample_->update();
}

}  // namespace qorvel::layout
