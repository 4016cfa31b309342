#include "envelopes/envelope_feed.h"

#include "envelopes/feed_picture.h"
#include "layout/dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel::envelopes {

namespace {

struct Choice {
    const char* caption;
    const char* name;
    const char* help;
};

QButtonGroup* group(QGroupBox* box, std::initializer_list<Choice> choices) {
    auto* buttons = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const Choice& c : choices) {
        auto* b = new QRadioButton(QLatin1String(c.caption), box);
        b->setObjectName(QLatin1String(c.name));
        b->setWhatsThis(QLatin1String(c.help));
        buttons->addButton(b, id++);
        layout->addWidget(b);
    }
    return buttons;
}

}  // namespace

TEnvelopeFeed::TEnvelopeFeed(const FeedMethod& feed, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEnvelopeFeed"));
    setWindowTitle(QStringLiteral("Paper Feed Method"));
    auto* intro = new QLabel(QStringLiteral("Please indicate how you normally feed envelopes into your printer:"), this);
    auto* note = new QLabel(QStringLiteral("(note: there are many printers and many ways to feed envelopes - this may "
                                           "take some experimenting)"),
                            this);
    note->setWordWrap(true);

    auto* positionBox = new QGroupBox(QStringLiteral("Position"), this);
    position_ = group(positionBox, {{"&Left", "Left", "The envelope lies against the printer's left paper guide."},
                                    {"&Right", "Right", "The envelope lies against the printer's right paper guide."},
                                    {"&Center", "Center", "The envelope is centred between the paper guides."}});
    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    orientation_ = group(orientationBox,
                         {{"&Portrait", "Portrait", "The envelope goes in short edge first, upright on the page."},
                          {"&Landscape", "Landscape", "The envelope goes in long edge first."}});
    auto* facingBox = new QGroupBox(QStringLiteral("Facing"), this);
    facing_ = group(facingBox, {{"&Up", "Up", "The envelope's front (where the address goes) faces up."},
                                {"&Down", "Down", "The envelope's front faces down."}});
    clockwise_ = new QCheckBox(QStringLiteral("Clock&wise Rotation"), this);
    clockwise_->setObjectName(QStringLiteral("Clockwise"));
    clockwise_->setWhatsThis(QStringLiteral(
        "For landscape feeding: tick this when your printer turns the page clockwise rather than counter-clockwise. "
        "Try it when the address prints at the wrong end of the envelope."));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture"));
    picture_->setWhatsThis(QStringLiteral("How the envelope lies in the printer with the choices made."));

    position_->button(feed.position)->setChecked(true);
    orientation_->button(feed.orientation)->setChecked(true);
    facing_->button(feed.facing)->setChecked(true);
    clockwise_->setChecked(feed.clockwise);

    auto* choices = new QVBoxLayout;
    choices->addWidget(positionBox);
    choices->addWidget(orientationBox);
    choices->addWidget(facingBox);
    choices->addWidget(clockwise_);
    auto* middle = new QHBoxLayout;
    middle->addLayout(choices);
    middle->addWidget(picture_, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(note);
    layout->addLayout(middle);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));

    for (QButtonGroup* g : {position_, orientation_, facing_})
        connect(g, &QButtonGroup::idClicked, this, &TEnvelopeFeed::changed);
    connect(clockwise_, &QCheckBox::toggled, this, &TEnvelopeFeed::changed);
    changed();
}

FeedMethod TEnvelopeFeed::feed() const {
    FeedMethod f;
    f.position = FeedMethod::Position(position_->checkedId());
    f.orientation = FeedMethod::Orientation(orientation_->checkedId());
    f.facing = FeedMethod::Facing(facing_->checkedId());
    // Clockwise rotation means something only in landscape.
    f.clockwise = f.orientation == FeedMethod::Landscape && clockwise_->isChecked();
    return f;
}

void TEnvelopeFeed::changed() {
    const FeedMethod f = feed();
    clockwise_->setVisible(f.orientation == FeedMethod::Landscape);
    picture_->setPixmap(QPixmap::fromImage(feedPicture(f)));
}

}  // namespace qorvel::envelopes
