#pragma once

#include "data/status.h"
#include "layout/mailer_profile.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace qorvel::layout {

class TGDataPanel;

// The serial numbers of one print or preview run over a surface. A surface with an
// Intelligent Mail barcode takes one per piece: the run counts its pieces and checks
// the range before it asks the user anything (so a run that cannot finish is refused
// first), takes them from the settings file just before its job starts (a preview
// takes none), and the surface carries them while the job prints.
class RunSerials {
public:
    RunSerials(const TGDataPanel& surface, std::optional<qint64> start, bool preview);

    // Whether the surface's pieces take serials at all.
    bool wanted() const { return wanted_; }
    // Checks that the run's pieces fit in the serial range, taking nothing; the
    // message to refuse the run with. The pieces are counted only when the surface
    // takes serials and the run prints.
    Status check(const std::function<qint64()>& countPieces);
    // Takes the pieces' serials (a preview only shows them).
    Status take();
    const std::optional<MailPieceSerials>& taken() const { return taken_; }

private:
    bool wanted_ = false;
    SerialRequest request_;
    std::optional<MailPieceSerials> taken_;
};

// While it lives the surface prints the serials of the run (nothing when the run has
// none); afterwards the surface has none again, however the job ended.
class SerialsOnSurface {
public:
    SerialsOnSurface(TGDataPanel& surface, const std::optional<MailPieceSerials>& serials);
    ~SerialsOnSurface();
    SerialsOnSurface(const SerialsOnSurface&) = delete;
    SerialsOnSurface& operator=(const SerialsOnSurface&) = delete;

private:
    TGDataPanel& surface_;
};

// The batch commands' --serial-start: the first serial of the run, or the message
// refusing a text that is not a number from 0 up.
Result<qint64> serialStartArgument(const QString& text);
// What a batch command says as it takes the serials, before the job starts.
QString serialsTakenText(const MailPieceSerials& serials);

// What a batch command says after its run about serials: the range it used, or a
// warning that --serial-start went unused on a layout of that description without
// an Intelligent Mail barcode.
QStringList serialsReport(bool startGiven, const std::optional<MailPieceSerials>& used, const QString& description);

}  // namespace qorvel::layout
