#pragma once

#include "data/status.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace qorvel {
class ProfileFile;
}

namespace qorvel::layout {

// Section "Mailer" of the settings file: who the mailer is to the Postal Service, and
// the serial number the next printed piece gets. One profile for the whole program.
struct MailerProfile {
    QString mailerId;     // MailerId: 6 digits beginning 0 to 8, or 9 digits beginning 9
    QString serviceType;  // ServiceType: 3 digits
    QString barcodeId;    // BarcodeId: 2 digits, the second 0 to 4
    qint64 nextSerial = 1;  // NextSerial

    static MailerProfile load(const ProfileFile& file);
    bool save(ProfileFile& file) const;

    // Whether pieces can carry a tracking code of this profile; the message names the
    // field at fault and what it must be.
    Status check() const;
    // Digits of the serial number beside the mailer identifier (9 or 6) and the largest
    // serial they hold.
    int serialDigits() const;
    qint64 largestSerial() const;
};

// The serial numbers of one run's pieces: the k-th piece printed (from 0) gets first + k.
struct MailPieceSerials {
    MailerProfile profile;
    qint64 first = 0;
    qint64 count = 0;
    qint64 last() const { return first + count - 1; }
    // The 20-digit tracking code of the k-th piece.
    QString tracking(qint64 piece) const;
};

// What a run asks for: how many pieces it prints, where its serials start (the
// profile's NextSerial unless given), and whether it is only a preview.
struct SerialRequest {
    qint64 pieces = 0;
    std::optional<qint64> start;
    bool preview = false;
};

// Takes the serials of a run. A printed run writes NextSerial, the serial after its
// last, into the settings file before it prints, so a run that dies half-way never
// hands its serials out a second time; a preview shows the serials a print would
// take and takes none. Refused with the message to show when the profile is not
// complete, the start is not a serial, the run would pass the largest serial, or the
// settings file cannot be written.
Result<MailPieceSerials> reserveSerials(ProfileFile& file, const SerialRequest& request);

// "Serial numbers 1000 to 1041 (42 pieces); the next run starts at 1042."
QString serialRangeText(const MailPieceSerials& serials);

}  // namespace qorvel::layout
