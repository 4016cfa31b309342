#pragma once

#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_run.h"
#include "envelopes/feed_method.h"
#include "layout/element_types.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvel {
class AddressList;
struct RecordScope;
}

// Adds an envelope definition with the ready layout of `qorvel envelopes add` to the
// home's ENVELOPE.DBF and returns it as the window would read it.
qorvel::envelopes::EnvelopeDefinition addReadyDefinition(const QString& name, int sizeCode,
                                                         std::optional<qorvel::layout::TFIMBarCodeType> fim = {});

// Writes a feed method and an envelope printer into the home's settings file.
void storeEnvelopePreferences(const qorvel::envelopes::FeedMethod& feed, const QString& printer);

// Runs the envelopes of a definition on the printer the settings name, without a
// window: Ok in the confirmation, the PDF printer writing into `pdf`. The feed method
// the confirmation was shown is kept in *confirmed.
qorvel::envelopes::EnvelopeRunResult printEnvelopesQuietly(qorvel::AddressList& list,
                                                           const qorvel::envelopes::EnvelopeDefinition& definition,
                                                           const qorvel::RecordScope& scope, const QString& pdf);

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
