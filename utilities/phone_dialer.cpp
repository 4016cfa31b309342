#include "phone_dialer.h"

#include "data/settings_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qorvel {

namespace {

const QString kSection = QStringLiteral("Dialing");
constexpr int kPorts = 4;
// A port that accepts nothing for this long (flow control held off) counts as failed.
constexpr int kWriteTimeoutMs = 3000;

QString systemError(const QString& path, int error) {
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

DialerSettings DialerSettings::load() {
    const ProfileFile ini = settingsFile();
    DialerSettings s;
    s.prefix = ini.readString(kSection, QStringLiteral("Prefix"));
    s.init = ini.readString(kSection, QStringLiteral("Init"));
    s.port = ini.readInteger(kSection, QStringLiteral("Port"), 0);
    if (s.port < 0 || s.port >= kPorts)
        s.port = 0;
    s.method = ini.readInteger(kSection, QStringLiteral("Method"), 0) == 1 ? 1 : 0;
    s.portDevice = ini.readString(kSection, QStringLiteral("PortDevice"));
    return s;
}

bool DialerSettings::save() const {
    ProfileFile ini = settingsFile();
    return ini.writeStrings(kSection, {{QStringLiteral("Prefix"), prefix},
                                       {QStringLiteral("Init"), init},
                                       {QStringLiteral("Port"), QString::number(port)},
                                       {QStringLiteral("Method"), QString::number(method)}});
}

QString DialerSettings::portName() const {
    return portDevice.isEmpty() ? QStringLiteral("COM") + QString::number(port + 1) : portDevice;
}

QString DialerSettings::devicePath() const {
    return portDevice.isEmpty() ? QStringLiteral("/dev/ttyS") + QString::number(port) : portDevice;
}

QByteArray dialCommand(const QString& number, int method) {
    return (method == 1 ? QByteArrayLiteral("ATDP") : QByteArrayLiteral("ATDT")) + number.toLatin1() +
           QByteArrayLiteral("\r\n");
}

QByteArray hangUpCommand() { return QByteArrayLiteral("ATH\r\n"); }

ModemPort::~ModemPort() { close(); }

bool ModemPort::open(const QString& devicePath) {
    close();
    path_ = devicePath;
    const QByteArray native = devicePath.toLocal8Bit();
    // Never created, never our controlling terminal, and not waiting for a carrier.
    const int fd = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = systemError(devicePath, errno);
        return false;
    }
    // Not shared: another program's lock or exclusive use turns us away, and ours
    // keeps others out while we dial.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = systemError(devicePath, errno == EWOULDBLOCK ? EBUSY : errno);
        ::close(fd);
        return false;
    }
    if (::isatty(fd))
        (void)::ioctl(fd, TIOCEXCL);
    fd_ = fd;
    return true;
}

bool ModemPort::write(const QByteArray& bytes) {
    if (fd_ < 0) {
        error_ = path_ + QStringLiteral(" is not open");
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (w > 0) {
            done += w;
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN) {
            error_ = systemError(path_, errno);
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, kWriteTimeoutMs);
        if (ready <= 0 || (p.revents & (POLLERR | POLLHUP))) {
            error_ = ready == 0 ? path_ + QStringLiteral(": the port takes no data")
                                : systemError(path_, errno ? errno : EIO);
            return false;
        }
    }
    return true;
}

void ModemPort::close() {
    if (fd_ < 0)
        return;
    if (::isatty(fd_))
        (void)::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace qorvel
