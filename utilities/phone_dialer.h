#pragma once

#include <QString>

namespace qorvel {

// The dialer's settings, section "Dialing" of the settings file.
struct DialerSettings {
    QString prefix;      // dialled in front of the number
    QString init;        // a modem initialization string; kept, never sent
    int port = 0;        // 0-3 for COM1-COM4
    int method = 0;      // 0 tone, 1 pulse
    QString portDevice;  // when set, the device file used instead of the port's

    static DialerSettings load();
    // Writes prefix, init, port and method (PortDevice is only ever read).
    bool save() const;

    // "COM2", or the device file when PortDevice names one: what messages call it.
    QString portName() const;
    // The device file written to: PortDevice, else /dev/ttyS0-3 for COM1-COM4.
    QString devicePath() const;
};

// The modem commands: "ATDT" (or "ATDP" for pulse) + number + CR LF, and the hang-up.
QByteArray dialCommand(const QString& number, int method);
QByteArray hangUpCommand();

// An open modem port. Opened for writing only when the device exists, refused when
// another program holds it; its line settings are left as the system has them.
class ModemPort {
public:
    ModemPort() = default;
    ~ModemPort();
    ModemPort(const ModemPort&) = delete;
    ModemPort& operator=(const ModemPort&) = delete;

    // On failure error() says why (the system's reason, with the device file).
    bool open(const QString& devicePath);
    // Writes all bytes, waiting at most a few seconds for a port that takes none.
    bool write(const QByteArray& bytes);
    void close();
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    QString path_, error_;
};

}  // namespace qorvel
