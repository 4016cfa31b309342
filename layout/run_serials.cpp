#include "layout/run_serials.h"

#include "data/settings_file.h"
#include "layout/data_panel.h"
#include "layout/imb_element.h"

namespace qorvel::layout {

RunSerials::RunSerials(const TGDataPanel& surface, std::optional<qint64> start, bool preview)
    : wanted_(printsIntelligentMail(surface)), request_{0, start, preview} {}

Status RunSerials::check(const std::function<qint64()>& countPieces) {
    if (!wanted_)
        return Status::Ok();
    // A preview prints nothing, so it has no range to run out of.
    request_.pieces = request_.preview ? 0 : countPieces();
    SerialRequest checking = request_;
    checking.preview = true;
    ProfileFile profile = settingsFile();
    const auto checked = reserveSerials(profile, checking);
    return checked ? Status::Ok() : Status::Error(checked.message());
}

Status RunSerials::take() {
    if (!wanted_)
        return Status::Ok();
    ProfileFile profile = settingsFile();
    auto serials = reserveSerials(profile, request_);
    if (!serials)
        return Status::Error(serials.message());
    taken_ = *serials;
    return Status::Ok();
}

SerialsOnSurface::SerialsOnSurface(TGDataPanel& surface, const std::optional<MailPieceSerials>& serials)
    : surface_(surface) {
    surface_.Serials = serials ? &*serials : nullptr;
}

SerialsOnSurface::~SerialsOnSurface() { surface_.Serials = nullptr; }

Result<qint64> serialStartArgument(const QString& argument) {
    bool ok = false;
    const QString text = argument.trimmed();
    const qint64 start = text.toLongLong(&ok);
    if (!ok || start < 0 || text.startsWith(QLatin1Char('+')))
        return Status::Error(QStringLiteral("--serial-start takes the first serial number of the run, a number from 0 up"));
    return start;
}

QString serialsTakenText(const MailPieceSerials& serials) {
    return QStringLiteral("Taking serial numbers %1 to %2 for %3 pieces; the mailer profile's next serial is %4 now.")
        .arg(serials.first)
        .arg(serials.last())
        .arg(serials.count)
        .arg(serials.first + serials.count);
}

QStringList serialsReport(bool startGiven, const std::optional<MailPieceSerials>& used, const QString& description) {
    if (used)
        return {serialRangeText(*used)};
    if (startGiven)
        return {QStringLiteral("qorvel: warning: --serial-start was not used: the layout of \"%1\" has no Intelligent "
                               "Mail barcode")
                    .arg(description)};
    return {};
}

}  // namespace qorvel::layout
