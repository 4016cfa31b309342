// The mailer profile: what makes it complete, the serial numbers a run takes (kept in
// the settings file before it prints, none for a preview, refused at the top of the
// range), and the "Mailer Profile" window that edits it.
#include "data/profile_file.h"
#include "layout/mailer_profile.h"
#include "layout/mailer_profile_dialog.h"

#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::layout;

namespace {

struct Mailer : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    ProfileFile file{home.settingsPath()};

    void setProfile(const char* mailerId, const char* next, const char* service = "040", const char* barcodeId = "00") {
        ASSERT_TRUE(file.writeStrings(QStringLiteral("Mailer"), {{QStringLiteral("MailerId"), QLatin1String(mailerId)},
                                                                 {QStringLiteral("ServiceType"), QLatin1String(service)},
                                                                 {QStringLiteral("BarcodeId"), QLatin1String(barcodeId)},
                                                                 {QStringLiteral("NextSerial"), QLatin1String(next)}}));
    }
    // NextSerial as another process would read it from the file.
    QString nextSerialOnDisk() const {
        return ProfileFile(home.settingsPath()).readString(QStringLiteral("Mailer"), QStringLiteral("NextSerial"));
    }
};

TEST_F(Mailer, AProfileIsCompleteWhenItsFieldsMakeATrackingCode) {
    const struct {
        const char* mailerId;
        const char* service;
        const char* barcodeId;
        const char* next;
        const char* fault;  // nullptr: complete
        int serialDigits;
    } cases[] = {
        {"567094", "234", "01", "987654321", nullptr, 9},
        {"901234567", "040", "00", "999999", nullptr, 6},
        {"", "040", "00", "1", "mailer identifier", 9},
        {"912345", "040", "00", "1", "mailer identifier", 6},  // 9 begins a 9-digit identifier
        {"567094", "40", "00", "1", "service type", 9},
        {"567094", "040", "05", "1", "barcode identifier", 9},
        {"567094", "040", "00", "1000000000", "next serial number", 9},
        {"901234567", "040", "00", "1000000", "next serial number", 6},
        {"567094", "040", "00", "twelve", "next serial number", 9},
    };
    for (const auto& c : cases) {
        setProfile(c.mailerId, c.next, c.service, c.barcodeId);
        const MailerProfile p = MailerProfile::load(file);
        EXPECT_EQ(p.serialDigits(), c.serialDigits) << c.mailerId;
        const Status st = p.check();
        if (!c.fault) {
            EXPECT_TRUE(st.ok()) << st.message().toStdString();
            continue;
        }
        EXPECT_FALSE(st.ok()) << c.mailerId << " " << c.next;
        EXPECT_TRUE(st.message().contains(QLatin1String(c.fault))) << st.message().toStdString();
    }
    EXPECT_EQ(MailerProfile::load(ProfileFile(home.file(QStringLiteral("none.ini")))).nextSerial, 1)
        << "a new profile starts at serial 1";
}

TEST_F(Mailer, ARunKeepsItsSerialsInTheFileBeforeItPrintsAndAPreviewTakesNone) {
    setProfile("567094", "1000");
    const struct {
        const char* what;
        SerialRequest request;
        qint64 first, count;
        const char* nextAfter;
    } steps[] = {
        {"a run of 42", {42, std::nullopt, false}, 1000, 42, "1042"},
        {"a preview shows the next serials and takes none", {7, std::nullopt, true}, 1042, 7, "1042"},
        {"the next run follows on", {1, std::nullopt, false}, 1042, 1, "1043"},
        {"a run told where to start", {10, 5000, false}, 5000, 10, "5010"},
        {"a run of nothing takes nothing", {0, std::nullopt, false}, 5010, 0, "5010"},
    };
    for (const auto& s : steps) {
        const auto taken = reserveSerials(file, s.request);
        ASSERT_TRUE(taken.ok()) << s.what << ": " << taken.message().toStdString();
        EXPECT_EQ(taken->first, s.first) << s.what;
        EXPECT_EQ(taken->count, s.count) << s.what;
        EXPECT_EQ(nextSerialOnDisk(), QLatin1String(s.nextAfter)) << s.what;
    }
    const auto taken = reserveSerials(file, {3, std::nullopt, false});
    EXPECT_EQ(taken->tracking(0), "00040567094000005010");
    EXPECT_EQ(taken->tracking(2), "00040567094000005012");
    EXPECT_EQ(serialRangeText(*taken), "Serial numbers 5010 to 5012 (3 pieces); the next run starts at 5013.");
}

TEST_F(Mailer, ARunThatWouldPassTheLargestSerialIsRefusedAndTakesNothing) {
    const struct {
        const char* what;
        const char* mailerId;
        const char* next;
        SerialRequest request;
        bool refused;
        const char* message;  // a part of it
    } cases[] = {
        {"the last serial of a 9-digit identifier", "901234567", "999990", {10, std::nullopt, false}, false, nullptr},
        {"one past it", "901234567", "999990", {11, std::nullopt, false}, true, "999,990 to 1,000,000"},
        {"the last serial of a 6-digit identifier", "567094", "999999999", {1, std::nullopt, false}, false, nullptr},
        {"a preview past it", "567094", "999999999", {2, std::nullopt, true}, true, "999,999,999"},
        {"a start past the top", "901234567", "1", {1, 1000000, false}, true, "first serial number 1000000"},
        {"a start below zero", "901234567", "1", {1, -1, false}, true, "first serial number -1"},
        {"no mailer identifier", "", "1", {1, std::nullopt, false}, true, "mailer profile is not complete"},
    };
    for (const auto& c : cases) {
        setProfile(c.mailerId, c.next);
        const auto taken = reserveSerials(file, c.request);
        EXPECT_EQ(!taken.ok(), c.refused) << c.what;
        if (!c.refused)
            continue;
        EXPECT_TRUE(taken.message().contains(QLatin1String(c.message))) << c.what << ": " << taken.message().toStdString();
        EXPECT_EQ(nextSerialOnDisk(), QLatin1String(c.next)) << c.what << ": a refused run takes nothing";
    }
}

TEST_F(Mailer, TheWindowKeepsOnlyAProfileThatMakesATrackingCode) {
    setProfile("567094", "17");
    TMailerProfileDialog dialog{ProfileFile(home.settingsPath())};
    EXPECT_EQ(dialog.windowTitle(), "Mailer Profile");
    EXPECT_EQ(dialog.field(QStringLiteral("MailerId"))->text(), "567094");
    EXPECT_EQ(dialog.field(QStringLiteral("NextSerial"))->text(), "17");
    dialog.show();
    QCoreApplication::processEvents();
    saveShot(&dialog);

    dialog.field(QStringLiteral("MailerId"))->setText(QStringLiteral("91234"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("mailer identifier"))) << dialogs.lastText().toStdString();
    EXPECT_EQ(MailerProfile::load(file).mailerId, "567094") << "nothing written";

    dialog.field(QStringLiteral("MailerId"))->setText(QStringLiteral("901234567"));
    dialog.field(QStringLiteral("NextSerial"))->setText(QStringLiteral("1000000"));
    dialog.accept();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("999,999"))) << "6 serial digits beside 9 mailer digits";

    dialog.field(QStringLiteral("NextSerial"))->setText(QStringLiteral("999999"));
    dialog.field(QStringLiteral("ServiceType"))->setText(QStringLiteral("300"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const MailerProfile saved = MailerProfile::load(file);
    EXPECT_EQ(saved.mailerId, "901234567");
    EXPECT_EQ(saved.serviceType, "300");
    EXPECT_EQ(saved.barcodeId, "00");
    EXPECT_EQ(saved.nextSerial, 999999);
}

}  // namespace
