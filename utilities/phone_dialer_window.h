#pragma once

#include "utilities/maintenance_parts.h"
#include "utilities/phone_dialer.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace qorvel {

// "Dial Phone Number": dials a number through the modem so that the user can pick up
// the handset. The settings are read when the window is first shown and written
// before every dial.
class TQVDialer : public QDialog {
    Q_OBJECT
public:
    explicit TQVDialer(const QString& number, QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return number_; }
    QLineEdit* prefixBox() const { return prefix_; }
    QRadioButton* portButton(int port) const { return ports_[port]; }
    QRadioButton* pulseButton() const { return pulse_; }
    QPushButton* dialButton() const { return buttons_.action; }
    QPushButton* helpButton() const { return buttons_.help; }

    void DialClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    DialerSettings settings() const;

    QLineEdit* number_;
    QLineEdit* prefix_;
    QLineEdit* init_;  // kept and written back; never shown or sent
    QRadioButton* ports_[4];
    QRadioButton* tone_;
    QRadioButton* pulse_;
    WindowButtons buttons_;
    QString portDevice_;
    bool loaded_ = false;
};

}  // namespace qorvel
