#include "envelope_fixture.h"

#include "data/dataset.h"
#include "data/profile_file.h"
#include "data/record_scope.h"
#include "data/settings_file.h"
#include "data/system_tables.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_job.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/ready_layout.h"
#include "layout/graphic_control.h"
#include "print/print_job.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QStandardPaths>
#include <algorithm>
#include <memory>

using namespace qorvel;
using namespace qorvel::envelopes;

envelopes::EnvelopeDefinition addReadyDefinition(const QString& name, int sizeCode,
                                                 std::optional<layout::TFIMBarCodeType> fim) {
    Dataset table;
    (void)OpenEnvelopeTable(table);
    EnvelopeDefinition d;
    d.description = name;
    d.setSize(sizeCode);
    d.isNew = true;
    TEnvelopePanel surface;
    makeReadyLayout(surface, d, fim);
    (void)saveEnvelopeDefinition(table, d, surface);
    d.isNew = false;
    return d;
}

void storeEnvelopePreferences(const FeedMethod& feed, const QString& printer) {
    ProfileFile settings = settingsFile();
    saveFeedMethod(settings, feed);
    settings.writeString(QStringLiteral("Envelope Printer"), QStringLiteral("Printer"), printer);
}

namespace {

struct Always final : print::JobControl {
    bool carryOn() override { return true; }
};

}  // namespace

QuietEnvelopeHost::QuietEnvelopeHost(QString pdf) : pdf_(std::move(pdf)) {}
QuietEnvelopeHost::~QuietEnvelopeHost() = default;

bool QuietEnvelopeHost::confirm(const EnvelopeDefinition&, FeedMethod&) {
    confirmAsked = true;
    return true;
}

print::TBaseReport& QuietEnvelopeHost::canvas(EnvelopeJob& job, bool) {
    canvasAsked = true;
    job_ = &job;
    printer_ = std::make_unique<print::TReportPrinter>(print::PrinterDevice::shared());
    printer_->OutputFile = pdf_;
    return *printer_;
}

void QuietEnvelopeHost::run() {
    Always control;
    (void)print::runPrintJob(*job_, *printer_, control);
}

EnvelopeRunResult printEnvelopesQuietly(AddressList& list, const EnvelopeRunRequest& request, QuietEnvelopeHost& host) {
    TEnvelopePanel surface;
    return DoPrint(list, surface, request, host);
}

EnvelopeRunResult printEnvelopesQuietly(AddressList& list, const EnvelopeDefinition& definition,
                                        const RecordScope& scope, const QString& pdf) {
    QuietEnvelopeHost host(pdf);
    EnvelopeRunRequest request;
    request.definition = definition;
    request.scope = scope;
    return printEnvelopesQuietly(list, request, host);
}

QPointF useIntelligentMail(const EnvelopeDefinition& d) {
    TEnvelopePanel surface;
    const QString path = envelopeLayoutPath(d.layoutFile);
    if (!surface.LoadLayout(path).ok())
        return {};
    layout::TGGraphicControl* postnet = surface.Elements().value(1);
    const QPoint at = postnet ? postnet->pos() : QPoint();
    delete postnet;
    surface.CreateElementOf(layout::psIMBarCode, QRect(at, QSize(10, 10)));
    (void)surface.SaveLayout(path);
    return QPointF(at.x() / 96.0, at.y() / 96.0);
}

void storeMailerProfile(const char* mailerId, const char* nextSerial) {
    ProfileFile file = settingsFile();
    file.writeStrings(QStringLiteral("Mailer"), {{QStringLiteral("MailerId"), QLatin1String(mailerId)},
                                                 {QStringLiteral("ServiceType"), QStringLiteral("040")},
                                                 {QStringLiteral("BarcodeId"), QStringLiteral("00")},
                                                 {QStringLiteral("NextSerial"), QLatin1String(nextSerial)}});
}

QString nextSerialOnDisk() { return settingsFile().readString(QStringLiteral("Mailer"), QStringLiteral("NextSerial")); }

bool havePdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

std::vector<FeedCase> everyFeedCombination() {
    using F = FeedMethod;
    std::vector<FeedCase> cases;
    for (F::Orientation o : {F::Portrait, F::Landscape})
        for (F::Facing f : {F::FaceUp, F::FaceDown})
            for (F::Position p : {F::LeftGuide, F::RightGuide, F::Centred})
                for (bool cw : {false, true}) {
                    // Along the guide: left is no spare room face up and all of it face down.
                    const Spare guide = p == F::Centred                          ? Spare::Half
                                        : (p == F::LeftGuide) == (f == F::FaceUp) ? Spare::None
                                                                                  : Spare::All;
                    cases.push_back(o == F::Portrait ? FeedCase{F{o, f, p, cw}, guide, Spare::None}
                                                     : FeedCase{F{o, f, p, cw}, cw ? Spare::None : Spare::All, guide});
                }
    return cases;
}

double spareShare(Spare share, double spare) {
    const double v = share == Spare::None ? 0 : share == Spare::All ? spare : spare / 2;
    return std::max(v, 0.0);
}
