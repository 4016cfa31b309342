#pragma once

namespace qorvel {
class BatchRun;
}

namespace qorvel::labels {

// `qorvel labels list`: one line per definition, its fields separated by tabs: the
// name, the sheet, across x down, the paper code, the layout file.
int listLabelDefinitions(BatchRun& run);

// `qorvel labels add --name NAME --template TEXT [--barcode]`: a definition for the
// catalogue entry whose description starts with TEXT (letter case and repeated blanks
// ignored), with an address block, and with --barcode a POSTNET barcode under it.
int addLabelDefinition(BatchRun& run);

// `qorvel print labels --definition NAME [--presort] [--skip LIST] [--copies N] [--serial-start N]`,
// with the shared options: the same run as the window's Print, without a window.
// --serial-start gives the first serial number of the Intelligent Mail barcodes; the
// serial range the run used goes to standard error.
int printLabels(BatchRun& run);

}  // namespace qorvel::labels
