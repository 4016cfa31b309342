#include "envelopes/envelope_run.h"

#include "data/address_list.h"
#include "data/kept_place.h"
#include "data/settings_file.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_job.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_printer_settings.h"
#include "labels/label_records.h"
#include "layout/run_serials.h"
#include "print/base_report.h"
#include "print/printer_device.h"

#include <QFile>

namespace qorvel::envelopes {

namespace {

EnvelopeRunResult refused(const QString& message) {
    EnvelopeRunResult r;
    r.end = EnvelopeRunResult::End::Refused;
    r.message = message;
    return r;
}

}  // namespace

EnvelopePreferences LoadPreferences(print::PrinterDevice& device) {
    const ProfileFile settings = settingsFile();
    EnvelopePreferences p{loadFeedMethod(settings), loadEnvelopePrinter(settings, device)};
    applyEnvelopePrinter(p.printer, device);
    return p;
}

void SavePreferences(const FeedMethod& feed, print::PrinterDevice& device) {
    ProfileFile settings = settingsFile();
    saveFeedMethod(settings, feed);
    saveEnvelopePrinter(settings, device);
}

EnvelopeRunResult DoPrint(AddressList& list, TEnvelopePanel& surface, const EnvelopeRunRequest& request,
                          EnvelopeRunHost& host) {
    print::PrinterDevice& device = print::PrinterDevice::shared();
    const EnvelopePreferences preferences = LoadPreferences(device);
    FeedMethod feed = preferences.feed;
    if (Status st = host.choosePrinter(device, preferences.printer); !st)
        return refused(st.message());
    const EnvelopeDefinition& d = request.definition;
    surface.ClearElements();
    const QString path = envelopeLayoutPath(d.layoutFile);
    if (d.layoutFile.isEmpty() || !QFile::exists(path))
        return refused(kEnvelopeLayoutRemoved);
    if (engine::Status st = surface.LoadLayout(path); !st) {
        surface.ClearElements();
        return refused(QStringLiteral("The layout of \"%1\" cannot be read (%2):\n%3")
                           .arg(d.description, path, QString::fromStdString(st.message())));
    }
    if (d.width <= 0 || d.height <= 0)
        return refused(QStringLiteral("\"%1\" has an envelope size Qorvel does not know (code %2): choose its size "
                                      "again with Modify and Change Size.")
                           .arg(d.description)
                           .arg(d.sizeCode));
    device.SetPaperSize(d.sizeCode);
    // A file has no feeder to turn the envelope for: its page is the envelope as it is
    // designed, whatever the feed method says (upright, the address would lie off it).
    const bool landscape = feed.orientation == FeedMethod::Landscape || device.isPdfPrinter();
    device.setOrientation(landscape ? print::PageOrientation::Landscape : print::PageOrientation::Portrait);
    Dataset& t = list.dataset();
    KeptPlace kept(t);
    const bool onlyCurrent = request.scope.choice == RecordScope::Choice::CurrentRecord;
    if (!onlyCurrent) {
        if (request.scope.choice == RecordScope::Choice::AllRecords && !t.setQuery(QStringLiteral("NOT ISDEL")))
            return refused(t.lastError());
        if (request.scope.choice == RecordScope::Choice::MatchingFilter && t.query() != list.filterCondition() &&
            !t.setQuery(list.filterCondition()))
            return refused(t.lastError());
        if (request.scope.startFromCurrent) {
            if (kept.recno() == 0 || !t.goToRecord(kept.recno())) {
                host.information(QStringLiteral("Current record is out of range. Starting with first record"));
                t.first();
            }
        } else {
            t.first();
        }
    } else if (kept.recno() == 0 || !t.goToRecord(kept.recno())) {
        return refused(QStringLiteral("There is no current record to print an envelope for."));
    }

    // Serials: counted and checked before the confirmation, taken just before the job.
    layout::RunSerials serials(surface, request.serialStart, request.preview);
    const Status inRange = serials.check([&] {
        return labels::countAhead(t, [&](labels::LabelRecords& counting) { return EnvelopeJob::pieces(counting, onlyCurrent); });
    });
    if (!inRange)
        return refused(inRange.message());

    if (!host.confirm(d, feed))
        return {};

    EnvelopeJobSettings settings;
    settings.envelope = QSizeF(d.width, d.height);
    settings.feed = feed;
    settings.onlyCurrent = onlyCurrent;
    settings.preview = request.preview;
    labels::DatasetLabelRecords records(t);
    EnvelopeJob job(surface, records, settings);
    host.canvas(job, request.preview);

    if (Status st = serials.take(); !st)
        return refused(st.message());
    if (serials.taken())
        host.serialsTaken(*serials.taken());

    layout::RecordSource* shown = surface.Records;
    surface.Records = &records;
    {
        layout::SerialsOnSurface numbered(surface, serials.taken());
        host.run();
    }
    surface.Records = shown;

    EnvelopeRunResult result;
    result.end = EnvelopeRunResult::End::Printed;
    result.envelopes = job.envelopes();
    result.offset = job.offset();
    result.serials = serials.taken();
    return result;
}

}  // namespace qorvel::envelopes
