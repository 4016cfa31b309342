#include "layout/mailer_profile.h"

#include "data/profile_file.h"
#include "layout/intelligent_mail.h"

#include <QLocale>
#include <algorithm>

namespace qorvel::layout {

namespace {

const QString kSection = QStringLiteral("Mailer");

// Serial numbers run to nine digits: grouped, they can be read at a glance.
QString grouped(qint64 n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(n); }

QString serialText(qint64 serial, int digits) { return QString::number(serial).rightJustified(digits, QLatin1Char('0')); }

}  // namespace

MailerProfile MailerProfile::load(const ProfileFile& file) {
    MailerProfile p;
    p.mailerId = file.readString(kSection, QStringLiteral("MailerId")).trimmed();
    p.serviceType = file.readString(kSection, QStringLiteral("ServiceType")).trimmed();
    p.barcodeId = file.readString(kSection, QStringLiteral("BarcodeId")).trimmed();
    const QString next = file.readString(kSection, QStringLiteral("NextSerial"), QStringLiteral("1")).trimmed();
    bool ok = false;
    p.nextSerial = next.toLongLong(&ok);
    if (!ok)
        p.nextSerial = -1;  // check() names it
    return p;
}

bool MailerProfile::save(ProfileFile& file) const {
    return file.writeStrings(kSection, {{QStringLiteral("MailerId"), mailerId},
                                        {QStringLiteral("ServiceType"), serviceType},
                                        {QStringLiteral("BarcodeId"), barcodeId},
                                        {QStringLiteral("NextSerial"), QString::number(nextSerial)}});
}

int MailerProfile::serialDigits() const { return imbSerialLength(mailerId); }

qint64 MailerProfile::largestSerial() const { return serialDigits() == 6 ? 999'999 : 999'999'999; }

Status MailerProfile::check() const {
    // Any serial of the right length shows whether the identifiers make a tracking code.
    const auto tracking = imbTrackingCode({barcodeId, serviceType, mailerId, QString(serialDigits(), QLatin1Char('0'))});
    if (!tracking)
        return Status::Error(QString::fromStdString(tracking.message()));
    if (nextSerial < 0 || nextSerial > largestSerial())
        return Status::Error(QStringLiteral("The next serial number must be a number from 0 to %1 beside the %2-digit "
                                            "mailer identifier %3.")
                                 .arg(grouped(largestSerial()))
                                 .arg(mailerId.size())
                                 .arg(mailerId));
    return Status::Ok();
}

QString MailPieceSerials::tracking(qint64 piece) const {
    return profile.barcodeId + profile.serviceType + profile.mailerId +
           serialText(first + piece, profile.serialDigits());
}

Result<MailPieceSerials> reserveSerials(ProfileFile& file, const SerialRequest& request) {
    MailPieceSerials s;
    s.profile = MailerProfile::load(file);
    if (Status st = s.profile.check(); !st)
        return Status::Error(QStringLiteral("The layout prints an Intelligent Mail barcode, but the mailer profile is "
                                            "not complete: ") +
                             st.message() + QStringLiteral(" Mailer Profile sets it."));
    const qint64 largest = s.profile.largestSerial();
    s.first = request.start.value_or(s.profile.nextSerial);
    s.count = std::max<qint64>(0, request.pieces);
    if (s.first < 0 || s.first > largest)
        return Status::Error(QStringLiteral("The first serial number %1 is not one of 0 to %2 beside the %3-digit "
                                            "mailer identifier %4.")
                                 .arg(s.first)
                                 .arg(grouped(largest))
                                 .arg(s.profile.mailerId.size())
                                 .arg(s.profile.mailerId));
    if (s.last() > largest)
        return Status::Error(QStringLiteral("Nothing was printed: the run needs %1 serial numbers, %2 to %3, and the "
                                            "largest serial number beside the %4-digit mailer identifier %5 is %6. "
                                            "A new mailer identifier, or serial numbers started again lower in Mailer "
                                            "Profile, makes room for the run.")
                                 .arg(grouped(s.count), grouped(s.first), grouped(s.last()))
                                 .arg(s.profile.mailerId.size())
                                 .arg(s.profile.mailerId, grouped(largest)));
    if (request.preview)
        return s;
    MailerProfile after = s.profile;
    after.nextSerial = s.first + s.count;
    if (!after.save(file))
        return Status::Error(QStringLiteral("Nothing was printed: the serial numbers of the run cannot be kept in %1, "
                                            "so a later run could print them again.")
                                 .arg(file.path()));
    return s;
}

QString serialRangeText(const MailPieceSerials& s) {
    if (s.count == 0)
        return QStringLiteral("No serial numbers were taken; the next run starts at %1.").arg(s.first);
    return QStringLiteral("Serial numbers %1 to %2 (%3 %4); the next run starts at %5.")
        .arg(s.first)
        .arg(s.last())
        .arg(s.count)
        .arg(s.count == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"))
        .arg(s.first + s.count);
}

}  // namespace qorvel::layout
