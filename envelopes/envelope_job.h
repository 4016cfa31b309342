#pragma once

#include "envelopes/feed_method.h"
#include "print/print_job.h"

#include <QPointF>
#include <QSizeF>

namespace qorvel::layout {
class TGBasePanel;
}
namespace qorvel::labels {
class LabelRecords;
}

namespace qorvel::envelopes {

// What one envelope run prints, besides the layout and the records.
struct EnvelopeJobSettings {
    QSizeF envelope;        // inches: width (long side) and height
    FeedMethod feed;
    bool onlyCurrent = false;  // one envelope, of the current record
    bool preview = false;      // pages also show the printable area
};

// The envelope print loop: one page per record, the layout drawn as one block at the
// offset the feed method gives for the page the printer reports. Widget-free: the
// status window runs it on the printer or the recorder, the batch command into a
// PDF file or onto a queue, tests on a recording canvas.
class EnvelopeJob final : public print::PrintJob {
public:
    EnvelopeJob(layout::TGBasePanel& surface, labels::LabelRecords& records, EnvelopeJobSettings settings);

    QString title() const override { return QStringLiteral("Qorvel"); }
    void beforePrint(print::TBaseReport& report) override;
    void print(print::TBaseReport& report, print::JobControl& control) override;

    // Where the layout went on the page, inches.
    QPointF offset() const { return offset_; }
    // How many envelopes a run prints from the records' current position: the same
    // walk as print, drawing nothing; the records are left at their end.
    static int pieces(labels::LabelRecords& records, bool onlyCurrent);
    int envelopes() const { return envelopes_; }

private:
    layout::TGBasePanel& surface_;
    labels::LabelRecords& records_;
    EnvelopeJobSettings settings_;
    QPointF offset_;
    int envelopes_ = 0;
};

}  // namespace qorvel::envelopes
