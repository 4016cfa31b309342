#include "phone_dialer_window.h"

#include "data/dialog_service.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1047;
}

TQVDialer::TQVDialer(const QString& number, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dial Phone Number"));
    number_ = new QLineEdit(number, this);
    number_->setWhatsThis(QStringLiteral("The number to dial, as it will be sent to the modem. You may change it."));
    prefix_ = new QLineEdit(this);
    prefix_->setWhatsThis(
        QStringLiteral("Dialled in front of the number: a digit for an outside line, or an area "
                       "code. Kept for the next call."));
    init_ = new QLineEdit(this);
    init_->setWhatsThis(QStringLiteral("The modem's initialization string, kept in the settings; it is not sent."));
    init_->hide();
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Number to Dial"), number_);
    fields->addRow(QStringLiteral("Prefix"), prefix_);

    auto* portBox = new QGroupBox(QStringLiteral("Port"), this);
    portBox->setWhatsThis(QStringLiteral("The serial port the modem is on."));
    auto* portGrid = new QGridLayout(portBox);
    auto* portGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        ports_[i] = new QRadioButton(QStringLiteral("COM %1").arg(i + 1), portBox);
        ports_[i]->setWhatsThis(QStringLiteral("Dials through the modem on COM%1.").arg(i + 1));
        portGroup->addButton(ports_[i], i);
        portGrid->addWidget(ports_[i], i % 2, i / 2);
    }
    ports_[0]->setChecked(true);
    auto* methodBox = new QGroupBox(QStringLiteral("Method"), this);
    methodBox->setWhatsThis(QStringLiteral("How your telephone line dials."));
    auto* methodLayout = new QVBoxLayout(methodBox);
    tone_ = new QRadioButton(QStringLiteral("Tone"), methodBox);
    pulse_ = new QRadioButton(QStringLiteral("Pulse"), methodBox);
    tone_->setWhatsThis(QStringLiteral("Touch-tone dialling."));
    pulse_->setWhatsThis(QStringLiteral("Pulse dialling, for old exchanges."));
    tone_->setChecked(true);
    methodLayout->addWidget(tone_);
    methodLayout->addWidget(pulse_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(portBox);
    choices->addWidget(methodBox);

    buttons_ =
        makeWindowButtons(this, "Dial", "Sends the prefix and the number to the modem; pick up the handset when asked.",
                          "Closes the window.", kHelpTopic, "Opens the help topic on dialling.");
    buttons_.action->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addLayout(buttons_.row);
    setMinimumWidth(340);

    connect(buttons_.action, &QPushButton::clicked, this, &TQVDialer::DialClick);
}

void TQVDialer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_)
        load();
}

void TQVDialer::load() {
    loaded_ = true;
    const DialerSettings s = DialerSettings::load();
    prefix_->setText(s.prefix);
    init_->setText(s.init);
    ports_[s.port]->setChecked(true);
    (s.method == 1 ? pulse_ : tone_)->setChecked(true);
    portDevice_ = s.portDevice;
}

DialerSettings TQVDialer::settings() const {
    DialerSettings s;
    s.prefix = prefix_->text();
    s.init = init_->text();
    for (int i = 0; i < 4; ++i) {
        if (ports_[i]->isChecked())
            s.port = i;
    }
    s.method = pulse_->isChecked() ? 1 : 0;
    s.portDevice = portDevice_;
    return s;
}

void TQVDialer::DialClick() {
    if (!loaded_)
        load();
    buttons_.showHelp(false);
    const DialerSettings s = settings();
    s.save();
    ModemPort port;
    if (!port.open(s.devicePath())) {
        // The port's name, and the device file with the system's reason.
        const QString name = s.portDevice.isEmpty() ? s.portName() + QLatin1Char('\n') : QString();
        dialogs().error(QStringLiteral("Unable to open ") + name + port.error());
        return;
    }
    if (!port.write(dialCommand(s.prefix + number_->text(), s.method))) {
        dialogs().error(QStringLiteral("Unable to dial number") + QLatin1Char('\n') + port.error());
        return;
    }
    dialogs().information(QStringLiteral("Pick up phone"));
    // The modem lets go of the line; the handset keeps the call.
    if (!port.write(hangUpCommand()))
        dialogs().error(QStringLiteral("Unable to hang up the modem") + QLatin1Char('\n') + port.error());
}

}  // namespace qorvel
