#pragma once

#include "data/record_scope.h"
#include "labels/label_definition.h"
#include "labels/position_mask.h"
#include "labels/presort.h"
#include "layout/mailer_profile.h"

#include <QString>
#include <optional>

namespace qorvel {
class AddressList;
}
namespace qorvel::print {
class TBaseReport;
}
namespace qorvel::layout {
class TGLabelPanel;
}

namespace qorvel::labels {

class LabelJob;

// A presort kept for later runs of the same window until the scope changes.
struct PresortState {
    bool done = false;
    PresortSummary summary;
};

// One print or preview run as the user asked for it.
struct LabelRunRequest {
    LabelDefinition definition;
    RecordScope scope;
    bool presort = false;
    PositionMask mask;
    int copies = 1;
    bool preview = false;
    // The first serial number of the run's Intelligent Mail barcodes; unset: the
    // mailer profile's next one.
    std::optional<qint64> serialStart;
};

// What a run asks of whoever started it: the label window, or a batch command.
class LabelRunHost {
public:
    virtual ~LabelRunHost() = default;
    // Something the user is told on the way; the run goes on.
    virtual void information(const QString& text) = 0;
    // Something that may mean the run is not wanted: the window asks (`question`,
    // Yes/No under `title`), a batch command warns and goes on. False stops the run.
    virtual bool proceedDespite(const QString& title, const QString& warning, const QString& question) = 0;
    // The presort over the table as the run has restricted it, written to the presort
    // file; nullopt when it did not complete (the user cancelled it, or it failed and
    // said why).
    virtual std::optional<PresortSummary> presort(Dataset& table) = 0;
    // The canvas the job is to run on: the printer, or the recorder of a preview.
    virtual print::TBaseReport& canvas(LabelJob& job, bool preview) = 0;
    // Runs the job on that canvas (and shows the preview afterwards).
    virtual void run() = 0;
    // The serial numbers the run's pieces take, kept in the settings file already;
    // told just before the run starts.
    virtual void serialsTaken(const layout::MailPieceSerials&) {}
};

// How a run ended: printed (or previewed), not started because the user said no or
// cancelled the presort, or refused with a message.
struct LabelRunResult {
    enum class End { Printed, NotStarted, Refused };
    End end = End::NotStarted;
    QString message;  // for Refused
    int labels = 0, separators = 0;
    // The serials of a layout with an Intelligent Mail barcode (a preview's are only shown).
    std::optional<layout::MailPieceSerials> serials;
};

inline const QString kLayoutFileRemoved = QStringLiteral("Label definition file has been removed from the sysdata directory");

// Prints or previews the labels of a definition for the records of a scope: loads the
// layout file into the surface, applies the scope (starting from the current record if
// asked), presorts when asked (reusing a presort done before), sets the paper the sheet
// needs and checks the printer took it, and runs the label job. A layout with an
// Intelligent Mail barcode takes one serial number per label printed (copies each
// take one, separators and previews none): the run is refused before anything is
// asked or printed when the serials would pass the largest, and the profile's next
// serial is written before the job starts. Afterwards the table has its condition,
// order and current record back.
LabelRunResult DoPrint(AddressList& list, layout::TGLabelPanel& surface, const LabelRunRequest& request,
                       PresortState& presort, LabelRunHost& host);

// The question asked when the printer does not confirm the sheet's paper.
QString paperQuestion(double width, double height);

}  // namespace qorvel::labels
