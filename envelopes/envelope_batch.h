#pragma once

namespace qorvel {
class BatchRun;
}

namespace qorvel::envelopes {

// `qorvel envelopes list`: one line per definition, tab-separated: the name, the size
// code, the size's entry, the layout file.
int listEnvelopeDefinitions(BatchRun& run);

// `qorvel envelopes add --name NAME --size CODE [--fim A|B|C]`: a definition of a
// size of the table (20 = #10) with a ready layout: the address block, a POSTNET
// barcode under it and, with --fim, a facing mark where the post office reads it.
int addEnvelopeDefinition(BatchRun& run);

// `qorvel print envelopes --definition NAME [--serial-start N]` with the shared
// options: the window's run without a window, with the feed method and envelope
// printer of the settings file (the printer of --pdf or --printer in its place when
// given). --serial-start gives the first serial number of the Intelligent Mail
// barcodes; the serial range the run used goes to standard error.
int printEnvelopes(BatchRun& run);

}  // namespace qorvel::envelopes
