// The phone dialer against a pseudo-terminal standing in for the modem: the exact
// bytes it sends, its settings and its messages.
#include "utilities/phone_dialer_window.h"

#include "data/settings_file.h"

#include "launching_main.h"
#include "maintenance_tables.h"
#include "shots.h"
#include "temp_home.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace qorvel;

namespace {

// A pseudo-terminal pair; the modem's side is put in raw mode, so the bytes arrive
// as they were written.
class FakeModem {
public:
    FakeModem() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        tcgetattr(slave_, &t);
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
        device_ = QString::fromLocal8Bit(name);
    }
    ~FakeModem() {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    const QString& device() const { return device_; }
    // Everything sent so far.
    QByteArray received() {
        QByteArray all;
        char buf[256];
        pollfd p{master_, POLLIN, 0};
        while (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            all.append(buf, n);
        }
        return all;
    }

private:
    int master_ = -1, slave_ = -1;
    QString device_;
};

class PhoneDialerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(modem.device().isEmpty()); }
    void settings(const QString& dialing) {
        home.write("QORVEL.ini", ("[Dialing]\n" + dialing + "PortDevice=" + modem.device() + "\n").toUtf8());
    }

    TempHome home;
    ScriptedDialogService dialogs;
    FakeModem modem;
};

TEST_F(PhoneDialerTest, DialsThePrefixAndNumberThenHangsUp) {
    const struct {
        const char* name;
        int method;
        const char* number;
        const char* sent;
    } cases[] = {
        {"tone", 0, "555-1234", "ATDT9555-1234\r\nATH\r\n"},
        {"pulse", 1, "555-1234", "ATDP9555-1234\r\nATH\r\n"},
        {"no number: the prefix alone", 0, "", "ATDT9\r\nATH\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings(QStringLiteral("Prefix=9\nMethod=%1\n").arg(c.method));
        TQVDialer w(QString::fromLatin1(c.number));
        w.show();
        if (c.method == 1)
            saveShot(&w);
        EXPECT_EQ(w.prefixBox()->text(), "9");
        dialogs.shown.clear();
        w.dialButton()->click();
        EXPECT_EQ(modem.received(), QByteArray(c.sent));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Pick up phone");
        // The window stays open for another call; its help is put away.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.helpButton()->isVisible());
    }
}

TEST_F(PhoneDialerTest, DialPhoneTwoOfTheMainWindowDialsTheRecordsSecondNumber) {
    settings(QStringLiteral("Prefix=9\n"));
    const QString path = home.file("DATA/ADD0001.DBF");
    makeAddressTable(path, {{{"LNAME", "Smith"}, {"PHONE", "555-0000"}, {"PHONE2", "555-1234"}}});
    LaunchingMain main(home, path);
    EXPECT_TRUE(main.launch<TQVDialer>(dialogs, "DialPhone2", [&](TQVDialer& w) { w.dialButton()->click(); }));
    EXPECT_EQ(modem.received(), "ATDT9555-1234\r\nATH\r\n");
    EXPECT_EQ(dialogs.lastText(), "Pick up phone");
}

TEST_F(PhoneDialerTest, WritesItsSettingsBeforeEachDial) {
    settings(QStringLiteral("Prefix=1\nInit=AT&F\nPort=2\n"));
    TQVDialer w(QStringLiteral("555-0000"));
    w.show();
    EXPECT_TRUE(w.portButton(2)->isChecked());
    w.portButton(1)->setChecked(true);
    w.pulseButton()->setChecked(true);
    w.prefixBox()->setText("9,");
    w.dialButton()->click();
    const ProfileFile ini = settingsFile();
    EXPECT_EQ(ini.readInteger("Dialing", "Port", -1), 1);
    EXPECT_EQ(ini.readInteger("Dialing", "Method", -1), 1);
    EXPECT_EQ(ini.readString("Dialing", "Prefix"), "9,");
    EXPECT_EQ(ini.readString("Dialing", "Init"), "AT&F");  // kept, never sent
    EXPECT_EQ(ini.readString("Dialing", "PortDevice"), modem.device());
    EXPECT_EQ(modem.received(), "ATDP9,555-0000\r\nATH\r\n");
    // Dialling again reuses what was saved.
    TQVDialer again(QStringLiteral("555-0001"));
    again.show();
    again.dialButton()->click();
    EXPECT_EQ(modem.received(), "ATDP9,555-0001\r\nATH\r\n");
}

TEST_F(PhoneDialerTest, APortThatCannotBeOpenedIsNamed) {
    home.write("QORVEL.ini", "[Dialing]\nPortDevice=/nonexistent/modem\n");
    TQVDialer w(QStringLiteral("555-1234"));
    w.show();
    w.dialButton()->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    EXPECT_EQ(dialogs.shown[0].text, "Unable to open /nonexistent/modem: No such file or directory");
    EXPECT_FALSE(QFile::exists("/nonexistent/modem"));
}

TEST_F(PhoneDialerTest, APortInUseIsRefused) {
    ModemPort holder;
    ASSERT_TRUE(holder.open(modem.device()));
    ModemPort second;
    EXPECT_FALSE(second.open(modem.device()));
    EXPECT_TRUE(second.error().startsWith(modem.device() + ": ")) << second.error().toStdString();
}

TEST(DialerSettingsTest, PortsAreComOneToFour) {
    TempHome home;
    DialerSettings s;
    for (int port = 0; port < 4; ++port) {
        s.port = port;
        EXPECT_EQ(s.portName(), QStringLiteral("COM%1").arg(port + 1));
        EXPECT_EQ(s.devicePath(), QStringLiteral("/dev/ttyS%1").arg(port));
    }
    s.portDevice = "/dev/ttyUSB0";
    EXPECT_EQ(s.portName(), "/dev/ttyUSB0");
    EXPECT_EQ(s.devicePath(), "/dev/ttyUSB0");
    // Out-of-range values read as the defaults.
    home.write("QORVEL.ini", "[Dialing]\nPort=7\nMethod=3\n");
    EXPECT_EQ(DialerSettings::load().port, 0);
    EXPECT_EQ(DialerSettings::load().method, 0);
}

}  // namespace
