#pragma once

#include "data/record_scope.h"
#include "data/status.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_printer_settings.h"
#include "envelopes/feed_method.h"
#include "layout/mailer_profile.h"

#include <QString>
#include <optional>

namespace qorvel {
class AddressList;
}
namespace qorvel::print {
class PrinterDevice;
class TBaseReport;
}

namespace qorvel::envelopes {

class EnvelopeJob;
class TEnvelopePanel;

// One print or preview run as the user asked for it.
struct EnvelopeRunRequest {
    EnvelopeDefinition definition;
    RecordScope scope;
    bool preview = false;
    // The first serial number of the run's Intelligent Mail barcodes; unset: the
    // mailer profile's next one.
    std::optional<qint64> serialStart;
};

// What a run asks of whoever started it: the envelope window, or a batch command.
class EnvelopeRunHost {
public:
    virtual ~EnvelopeRunHost() = default;
    // Something the user is told on the way; the run goes on.
    virtual void information(const QString& text) = 0;
    // After the envelope printer of the settings is selected: a batch command puts the
    // printer it was given in its place. An error ends the run.
    virtual Status choosePrinter(print::PrinterDevice&, const EnvelopePrinterSettings&) { return Status::Ok(); }
    // The confirmation before the run, with the printer as set up for the envelope;
    // the feed method may be changed there (and the window saves the preferences).
    // False ends the run.
    virtual bool confirm(const EnvelopeDefinition& definition, FeedMethod& feed) = 0;
    // The canvas the job is to run on: the printer, or the recorder of a preview.
    virtual print::TBaseReport& canvas(EnvelopeJob& job, bool preview) = 0;
    // Runs the job on that canvas (and shows the preview afterwards).
    virtual void run() = 0;
    // The serial numbers the run's envelopes take, kept in the settings file already;
    // told just before the run starts.
    virtual void serialsTaken(const layout::MailPieceSerials&) {}
};

struct EnvelopeRunResult {
    enum class End { Printed, NotStarted, Refused };
    End end = End::NotStarted;
    QString message;  // for Refused
    int envelopes = 0;
    QPointF offset;  // where the layout went on the page, inches
    // The serials of a layout with an Intelligent Mail barcode (a preview's are only shown).
    std::optional<layout::MailPieceSerials> serials;
};

// The feed method and the envelope printer from the settings file, the printer set
// on the device (as the envelope window opens and before every run).
struct EnvelopePreferences {
    FeedMethod feed;
    EnvelopePrinterSettings printer;
};
EnvelopePreferences LoadPreferences(print::PrinterDevice& device);
// The feed method and the device's printer, source, paper and orientation into the
// settings file.
void SavePreferences(const FeedMethod& feed, print::PrinterDevice& device);

// Prints or previews the envelopes of a definition for the records of a scope: loads
// the preferences and the layout, asks the printer for the envelope's paper in the
// feed orientation, lets the host confirm, applies the scope
// (starting from the current record if asked) and runs the envelope job. A layout
// with an Intelligent Mail barcode takes one serial number per envelope printed (a
// preview none): the run is refused before anything is asked or printed when the
// serials would pass the largest, and the profile's next serial is written before
// the job starts. Afterwards
// the table has its condition, order and current record back.
EnvelopeRunResult DoPrint(AddressList& list, TEnvelopePanel& surface, const EnvelopeRunRequest& request,
                          EnvelopeRunHost& host);

}  // namespace qorvel::envelopes
