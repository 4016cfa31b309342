#pragma once

#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_run.h"
#include "envelopes/feed_method.h"
#include "layout/element_types.h"

#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvel {
class AddressList;
struct RecordScope;
}
namespace qorvel::print {
class TReportPrinter;
}

// Adds an envelope definition with the ready layout of `qorvel envelopes add` to the
// home's ENVELOPE.DBF and returns it as the window would read it.
qorvel::envelopes::EnvelopeDefinition addReadyDefinition(const QString& name, int sizeCode,
                                                         std::optional<qorvel::layout::TFIMBarCodeType> fim = {});

// Puts an Intelligent Mail barcode where the ready layout has its POSTNET barcode (under
// the address block) and returns its corner, inches from the envelope's.
QPointF useIntelligentMail(const qorvel::envelopes::EnvelopeDefinition& definition);

// Writes the mailer profile into the home's settings file: service type 040, barcode
// identifier 00, the mailer identifier and next serial given.
void storeMailerProfile(const char* mailerId, const char* nextSerial);
// NextSerial as the next run (or another process) reads it from the settings file.
QString nextSerialOnDisk();

// Writes a feed method and an envelope printer into the home's settings file.
void storeEnvelopePreferences(const qorvel::envelopes::FeedMethod& feed, const QString& printer);

// Runs the envelopes of a definition on the printer the settings name, without a
// window: Ok in the confirmation, the PDF printer writing into `pdf`. The feed method
// the confirmation was shown is kept in *confirmed.
qorvel::envelopes::EnvelopeRunResult printEnvelopesQuietly(qorvel::AddressList& list,
                                                           const qorvel::envelopes::EnvelopeDefinition& definition,
                                                           const qorvel::RecordScope& scope, const QString& pdf);

// The host of printEnvelopesQuietly, to run a request of one's own and see what was
// asked of it.
class QuietEnvelopeHost : public qorvel::envelopes::EnvelopeRunHost {
public:
    explicit QuietEnvelopeHost(QString pdf);
    ~QuietEnvelopeHost() override;
    void information(const QString&) override {}
    bool confirm(const qorvel::envelopes::EnvelopeDefinition&, qorvel::envelopes::FeedMethod&) override;
    qorvel::print::TBaseReport& canvas(qorvel::envelopes::EnvelopeJob& job, bool) override;
    void run() override;

    bool confirmAsked = false;
    bool canvasAsked = false;

private:
    QString pdf_;
    qorvel::envelopes::EnvelopeJob* job_ = nullptr;
    std::unique_ptr<qorvel::print::TReportPrinter> printer_;
};
qorvel::envelopes::EnvelopeRunResult printEnvelopesQuietly(qorvel::AddressList& list,
                                                           const qorvel::envelopes::EnvelopeRunRequest& request,
                                                           QuietEnvelopeHost& host);

// Every feed combination (orientation × facing × position × clockwise) with where the
// feed table puts the envelope on a larger page: along x and along y none of the spare
// room (page less envelope), all of it or half of it.
enum class Spare { None, All, Half };
struct FeedCase {
    qorvel::envelopes::FeedMethod feed;
    Spare x, y;
};
std::vector<FeedCase> everyFeedCombination();
// The share of the spare room, never negative.
double spareShare(Spare share, double spare);

// pdftotext and pdftoppm (poppler-utils) are installed.
bool havePdfTools();
